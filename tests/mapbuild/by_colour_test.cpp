// Real paint programs' saves of one painting, run whole as the windows run them.
#include "mapbuild/by_colour.h"

#include <gtest/gtest.h>

#include <set>

#include "format/map_layout.h"
#include "support/painted_files.h"
#include "support/run_fixture.h"

namespace quendral {
namespace {

using testing::RunFixture;

// The map a save gives through the window's run, with the run's outcome.
std::string mapOf(const std::string& name, RunFixture& f) {
    f.picture(testing::paintedFile(name));
    EXPECT_EQ(f.makemap(), RunResult::done) << name;
    return f.map();
}

std::string mapOf(const std::string& name) {
    RunFixture f;
    return mapOf(name, f);
}

// Every save of the same pixels that keeps their colours exact gives the map of the painting by
// index, byte for byte; the window says it read them by colour. (ImageMagick's own drawing sets
// other edge pixels, so it is another painting.)
TEST(ByColour, ExactSavesGiveThePaintedMapInTheWindow) {
    const std::string painted = mapOf("gimp-by-index.bmp");
    for (const char* name : {"gimp-rgb.bmp", "gimp-palette.bmp", "imagemagick-palette.bmp"}) {
        RunFixture f;
        EXPECT_TRUE(mapOf(name, f) == painted) << name;
        ASSERT_TRUE(f.outcome.colourCounts) << name;
        EXPECT_TRUE(f.outcome.colourCounts->painted) << name;
        EXPECT_EQ(f.outcome.colourCounts->farPixels, 0) << name;
    }
    RunFixture byIndex;
    mapOf("gimp-by-index.bmp", byIndex);
    ASSERT_TRUE(byIndex.outcome.colourCounts);
    EXPECT_FALSE(byIndex.outcome.colourCounts->painted) << "the template itself is read by index";
}

// Antialiased saves give only the painted terrains, with rivers only beside the painted river.
TEST(ByColour, AntialiasedSavesGiveNoTerrainThatWasNotPainted) {
    const std::string painted = mapOf("gimp-by-index.bmp");
    std::set<unsigned char> paintedBytes;
    for (std::size_t at = kTilesStart; at < painted.size(); at += kTileBytes)
        paintedBytes.insert(static_cast<unsigned char>(painted[at]));
    for (const char* name : {"gimp-rgb-antialiased.bmp", "imagemagick-alpha-off.bmp",
                             "imagemagick-supersampled.bmp", "imagemagick-blurred.bmp"}) {
        const std::string map = mapOf(name);
        ASSERT_EQ(map.size(), painted.size()) << name;
        int rivers = 0;
        for (std::size_t at = kTilesStart; at < map.size(); at += kTileBytes) {
            const auto terrain = static_cast<unsigned char>(map[at]);
            EXPECT_TRUE(paintedBytes.contains(terrain)) << name << " at " << at;
            rivers += (terrain & kRiverBit) != 0;
        }
        EXPECT_GT(rivers, 0) << name;
    }
}

// A picture the first pass does not find painted gives exactly the map and progress it gave
// before there was a first pass: the blurred-past-its-edges save, read by index.
TEST(ByColour, APictureBelowTheShareIsReadAsBefore) {
    RunFixture automatic;
    automatic.host.draws.assign(3 * 4000, 0.5);
    const std::string automaticMap = mapOf("imagemagick-blurred-more.bmp", automatic);
    RunFixture byIndex;
    byIndex.options.pixelValues = PixelValues::indices;
    byIndex.host.draws.assign(3 * 4000, 0.5);
    const std::string byIndexMap = mapOf("imagemagick-blurred-more.bmp", byIndex);
    EXPECT_TRUE(automaticMap == byIndexMap);
    EXPECT_EQ(automatic.host.bars, byIndex.host.bars);
    EXPECT_FALSE(automatic.outcome.colourCounts->painted);
}

}  // namespace
}  // namespace quendral

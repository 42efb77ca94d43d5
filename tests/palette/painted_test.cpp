// Telling a picture painted in the template's colours, and reading one by colour without
// turning its antialiased edges into terrain that was never painted.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "palette/colour_match.h"
#include "palette/neighbour_terrain.h"
#include "palette/painted_survey.h"
#include "palette/terrain_colours.h"
#include "support/painted_files.h"

namespace quendral::palette {
namespace {

constexpr int kOcean = 0;
constexpr int kHills = 7;
constexpr int kGrassland = 10;
constexpr int kGrasslandRiver = 12;
constexpr int kGlacier = 15;

std::uint32_t bits(std::initializer_list<int> terrains) {
    std::uint32_t mask = 0;
    for (const int terrain : terrains)
        mask |= std::uint32_t{1} << terrain;
    return mask;
}

TEST(PaintedSurvey, DecidesByShareTerrainsAndTable) {
    struct Case {
        const char* name;
        ColourSurvey survey;
        bool painted;
    };
    const std::uint32_t two = bits({kOcean, kGrassland});
    const Case cases[] = {
        {"exactly the share", {10000, 6500, two, false, false}, true},
        {"one pixel short of it", {10000, 6499, two, false, false}, false},
        {"every pixel, one terrain colour", {4000, 4000, bits({kOcean}), false, false}, false},
        {"no pixels", {0, 0, 0, false, false}, false},
        {"indexed, the template's own table", {4000, 4000, two, true, false}, false},
        {"indexed, a re-sorted table", {4000, 4000, two, true, true}, true},
        {"indexed, re-sorted but mostly other colours", {4000, 2000, two, true, true}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(paintedInTemplateColours(c.survey), c.painted) << c.name;
}

TEST(PaintedSurvey, CountsExactColoursOnlyAndOceanOnce) {
    const Rgb ocean = indexColour(kOcean);
    const Rgb grass = indexColour(kGrassland);
    // Stored blue, green, red: ocean, grassland, grassland one step off, white, grey.
    const std::vector<unsigned char> pixels = {
        ocean.blue,  ocean.green, ocean.red,  grass.blue,
        grass.green, grass.red,   grass.blue, static_cast<unsigned char>(grass.green + 1),
        grass.red,   255,         255,        255,
        128,         128,         128};
    ColourSurvey survey;
    surveyTrueColour(pixels.data(), 5, survey);
    EXPECT_EQ(survey.pixels, 5);
    EXPECT_EQ(survey.exact, 2);
    EXPECT_EQ(survey.terrains, bits({kOcean, kGrassland}));

    // Index 4 shows the ocean colour too: the same terrain colour, not a second one.
    std::array<std::int64_t, 256> counts{};
    counts[0] = 10;
    counts[4] = 10;
    counts[200] = 5;  // past the table
    std::vector<Rgb> table(22);
    for (int i = 0; i < 22; ++i)
        table[static_cast<std::size_t>(i)] = indexColour(i);
    ColourSurvey indexed;
    surveyIndexed(counts, table, indexed);
    EXPECT_EQ(indexed.pixels, 25);
    EXPECT_EQ(indexed.exact, 20);
    EXPECT_EQ(indexed.terrains, bits({kOcean}));
    EXPECT_FALSE(indexed.movedTable);
}

TEST(PaintedSurvey, ATableIsMovedWhenATerrainColourSitsAtAnotherIndex) {
    std::vector<Rgb> table(256, Rgb{});
    for (int i = 0; i < 22; ++i)
        table[static_cast<std::size_t>(i)] = indexColour(i);
    EXPECT_FALSE(movedTemplate(table));
    EXPECT_FALSE(movedTemplate(std::span{table}.first(5)));  // trimmed, nothing moved
    table[30] = indexColour(kOcean);  // values past 21 stand for ocean anyway
    EXPECT_FALSE(movedTemplate(table));
    std::swap(table[7], table[10]);
    EXPECT_TRUE(movedTemplate(table));
    EXPECT_TRUE(movedTemplate(std::vector<Rgb>{indexColour(kHills), indexColour(kOcean)}));
}

ColourSurvey surveyed(const testing::PaintedFile& file) {
    ColourSurvey survey;
    if (file.bits <= 8) {
        surveyIndexed(file.indexCounts, file.table, survey);
        return survey;
    }
    std::vector<unsigned char> stored;
    for (const Rgb& c : file.colours) {
        stored.push_back(c.blue);
        stored.push_back(c.green);
        stored.push_back(c.red);
    }
    surveyTrueColour(stored.data(), file.colours.size(), survey);
    return survey;
}

TEST(PaintedSurvey, RealExportsClearTheShareUnlessBlurredPastTheirEdges) {
    const std::pair<const char*, bool> files[] = {
        {"gimp-rgb.bmp", true},
        {"gimp-rgb-antialiased.bmp", true},
        {"gimp-palette.bmp", true},
        {"gimp-by-index.bmp", false},  // the template's own table: read by index
        {"imagemagick-alpha-off.bmp", true},
        {"imagemagick-no-antialias.bmp", true},
        {"imagemagick-supersampled.bmp", true},
        {"imagemagick-blurred.bmp", true},
        {"imagemagick-blurred-more.bmp", false},
        {"imagemagick-palette.bmp", true},
    };
    for (const auto& [name, painted] : files) {
        const testing::PaintedFile file = testing::readPainted(name);
        ASSERT_EQ(file.colours.size(), 50u * 80u) << name;
        EXPECT_EQ(paintedInTemplateColours(surveyed(file)), painted) << name;
    }
}

PictureTerrains read(const testing::PaintedFile& file) {
    return terrainsByColour({file.width, file.height, file.colours});
}

TEST(NeighbourTerrain, ABlendTakesTheNearestOfItsNeighboursTerrains) {
    const Rgb grass = indexColour(kGrassland);
    const Rgb ocean = indexColour(kOcean);
    // Between grassland and ocean, a little nearer grassland; alone, nearest a third terrain.
    const Rgb blend{74, 138, 122};
    ASSERT_TRUE(isFar(nearestTerrain(blend)));
    ASSERT_NE(nearestTerrain(blend).index, kGrassland);
    ASSERT_NE(nearestTerrain(blend).index, kOcean);
    const Rgb nearGrass{106, 182, 74};  // within the far distance of grassland
    const Rgb black{0, 0, 0};
    const std::vector<Rgb> colours = {
        grass, blend,     ocean, blend,  //
        grass, nearGrass, ocean, black,
    };
    const PictureTerrains terrains = terrainsByColour({4, 2, colours});
    const std::vector<std::uint8_t> want = {
        kGrassland, kGrassland, kOcean, kOcean,  // a blend beside ocean only is ocean
        kGrassland, kGrassland, kOcean, kOcean,
    };
    EXPECT_EQ(terrains.terrains, want);
    EXPECT_EQ(terrains.farPixels, 3);
    EXPECT_EQ(terrains.nearBlends, 0);
}

TEST(NeighbourTerrain, BandsOfBlendsSettleFromTheirEdgesAndLonePixelsKeepTheirNearest) {
    const Rgb grass = indexColour(kGrassland);
    const Rgb blend{74, 138, 122};
    // A band of blends five pixels wide settles from both edges.
    std::vector<Rgb> colours = {grass, blend, blend, blend, blend, blend, grass};
    const PictureTerrains band = terrainsByColour({7, 1, colours});
    const auto alone = static_cast<std::uint8_t>(nearestTerrain(blend).index);
    EXPECT_EQ(band.terrains,
              (std::vector<std::uint8_t>{kGrassland, kGrassland, kGrassland, kGrassland, kGrassland,
                                         kGrassland, kGrassland}));
    // Nine wide: three pixels in from each edge settle; the middle three keep their own
    // nearest, too far from anything painted to be an edge.
    colours.insert(colours.begin() + 3, 4, blend);
    const PictureTerrains wide = terrainsByColour({11, 1, colours});
    EXPECT_EQ(wide.terrains[3], kGrassland);
    EXPECT_EQ(wide.terrains[7], kGrassland);
    for (const std::size_t middle : {4u, 5u, 6u})
        EXPECT_EQ(wide.terrains[middle], alone) << middle;
    // No exact pixel anywhere: far ones and those near a river form, each alone, keep their
    // own nearest, as a picture of a thousand colours reads.
    const std::vector<Rgb> noise = {{1, 2, 3}, blend, {200, 10, 10}, {250, 0, 250}};
    const PictureTerrains plain = terrainsByColour({2, 2, noise});
    for (std::size_t i = 0; i < noise.size(); ++i)
        EXPECT_EQ(plain.terrains[i], nearestTerrain(noise[i]).index) << i;
    // A colour slightly off a land terrain keeps it whatever its neighbours, and passes it on
    // as an exact one does.
    const std::vector<Rgb> offGrass = {{106, 182, 74}, blend, indexColour(kGlacier), {1, 2, 3}};
    const PictureTerrains off = terrainsByColour({2, 2, offGrass});
    EXPECT_EQ(off.terrains, (std::vector<std::uint8_t>{kGrassland, kGrassland, kGlacier,
                                                       static_cast<std::uint8_t>(kGrassland)}));
}

// Whether (x, y) lies beside or on a pixel of `terrain` in `reference`.
bool besides(const std::vector<std::uint8_t>& reference, int width, int height, int x, int y,
             int terrain) {
    for (int row = y - 1; row <= y + 1; ++row) {
        for (int column = x - 1; column <= x + 1; ++column) {
            if (row < 0 || row >= height || column < 0 || column >= width) continue;
            if (reference[static_cast<std::size_t>(row * width + column)] == terrain) return true;
        }
    }
    return false;
}

TEST(NeighbourTerrain, AntialiasedExportsGiveOnlyPaintedTerrainsAndRiversBesideThePaintedOnes) {
    const std::set<int> painted = {kOcean, kHills, kGrassland, kGrasslandRiver, kGlacier};
    const std::pair<const char*, const char*> files[] = {
        {"gimp-rgb-antialiased.bmp", "gimp-rgb.bmp"},
        {"imagemagick-alpha-off.bmp", "imagemagick-no-antialias.bmp"},
        {"imagemagick-supersampled.bmp", "imagemagick-no-antialias.bmp"},
        {"imagemagick-blurred.bmp", "gimp-rgb.bmp"},
    };
    for (const auto& [name, referenceName] : files) {
        const PictureTerrains terrains = read(testing::readPainted(name));
        const testing::PaintedFile referenceFile = testing::readPainted(referenceName);
        const PictureTerrains reference = read(referenceFile);
        ASSERT_EQ(reference.farPixels, 0) << referenceName;
        EXPECT_GT(terrains.farPixels, 0) << name;
        int rivers = 0;
        for (int y = 0; y < 80; ++y) {
            for (int x = 0; x < 50; ++x) {
                const int terrain = terrains.terrains[static_cast<std::size_t>(y * 50 + x)];
                EXPECT_TRUE(painted.contains(terrain))
                    << name << " " << x << "," << y << ": " << terrain;
                if (terrain != kGrasslandRiver) continue;
                ++rivers;
                EXPECT_TRUE(besides(reference.terrains, 50, 80, x, y, kGrasslandRiver))
                    << name << " " << x << "," << y;
            }
        }
        EXPECT_GT(rivers, 0) << name;
    }
}

}  // namespace
}  // namespace quendral::palette

// The preview in the game's layout: staggered rows of diamonds, and the choice of style.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <map>

#include "cli/map_preview.h"
#include "cli/preview_image.h"
#include "mapbuild/map_file.h"
#include "palette/terrain_colours.h"
#include "support/bmp_builder.h"
#include "support/convert_program.h"
#include "support/map_builder.h"
#include "support/painted_pattern.h"
#include "support/temp_dir.h"

namespace quendral {
namespace {

using cli::PreviewStyle;
using testing::convert;
using testing::indexRgb;
using testing::MapBuilder;
using testing::pattern;
using testing::TemporaryDirectory;
using testing::terrainRgb;
using Result = testing::ProgramResult;

// The colour a river tile's marked row is drawn in, whatever its terrain; every river check here
// compares against this one value.
constexpr QRgb kRiverBlue = qRgb(0, 96, 255);

// Renders the builder's map bytes straight through previewImage, without running the program; a
// refused map records a failure and returns a null QImage, so the size checks that follow fail
// instead of dereferencing an empty optional.
QImage preview(const MapBuilder& map, PreviewStyle style) {
    auto image = cli::previewImage(map.bytes(), style);
    EXPECT_TRUE(image.has_value());
    return image ? testing::previewQImage(*image) : QImage{};
}

// Loads a preview the program wrote; a missing or unreadable file gives a null image of size 0 x
// 0.
QImage readPng(const TemporaryDirectory& directory, const std::string& name) {
    return QImage(QString::fromStdString(directory.file(name)), "PNG");
}

// Flat gives 4 pixels per tile each way; game gives 16w + 8 by 4h + 4, the 8 for odd rows sitting
// half a diamond right and the 4 for the lower half of the last row. For 20 x 50: flat 80 x 200,
// game 16·20 + 8 = 328 by 4·50 + 4 = 204.
TEST(PreviewStyles, ImageSizeOfEachStyle) {
    struct Case {
        int width, height;
        QSize flat, game;
    };
    const Case cases[] = {
        {20, 50, {80, 200}, {328, 204}},      {50, 20, {200, 80}, {808, 84}},
        {181, 181, {724, 724}, {2904, 728}},  {500, 65, {2000, 260}, {8008, 264}},
        {65, 500, {260, 2000}, {1048, 2004}}, {21, 53, {84, 212}, {344, 216}},
    };
    for (const Case& c : cases) {
        // Labels any failure with the map size, since every case shares the same assertions.
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        MapBuilder map;
        map.width = c.width;
        map.height = c.height;
        EXPECT_EQ(preview(map, PreviewStyle::flat).size(), c.flat);
        EXPECT_EQ(preview(map, PreviewStyle::game).size(), c.game);
    }
}

// A model of the layout made apart from the drawing: the centre of tile (x, y) lies at
// (16x + 8 (y mod 2) + 8, 4y + 4) and its diamond reaches 8 pixels across and 4 up and down; a
// pixel belongs to the diamond that holds its centre, and river tiles are blue in the fifth
// row of their diamond.
TEST(GamePreview, EachPixelShowsTheTileWhoseDiamondHoldsItsCentre) {
    MapBuilder map;
    map.width = 23;
    map.height = 47;
    // Cycles through the first 22 terrain bytes, 5 steps per row, so neighbouring rows differ and
    // tiles with and without a river both appear.
    map.terrain = [](int x, int y) {
        return kTerrainBytes[static_cast<std::size_t>(x + 5 * y) % 22];
    };
    const QImage image = preview(map, PreviewStyle::game);
    ASSERT_EQ(image.size(), QSize(16 * 23 + 8, 4 * 47 + 4));

    // Keyed by pixel, so a second diamond claiming the same pixel makes emplace fail and reports
    // an overlap.
    std::map<std::pair<int, int>, QRgb> expected;  // every pixel some diamond holds
    for (int y = 0; y < map.height; ++y) {
        for (int x = 0; x < map.width; ++x) {
            const double centreX = 16 * x + 8 * (y % 2) + 8;
            const double centreY = 4 * y + 4;
            // The diamond reaches 4 above and below a centre at 4y + 4, so pixel rows 4y to 4y + 7
            // hold all of it.
            for (int pixelY = 4 * y; pixelY < 4 * y + 8; ++pixelY) {
                // A loose bound: the centre lies at 16x + 8 or 16x + 16 depending on the row, so
                // 16x - 8 to 16x + 31 covers the diamond either way; the test below drops the
                // rest.
                for (int pixelX = 16 * x - 8; pixelX < 16 * x + 32; ++pixelX) {
                    // A strict test on the pixel's centre, so pixels exactly on an edge belong to
                    // no diamond. For tile (0, 0), centre (8, 4): pixel (0, 3) gives 7.5/8 + 0.5/4
                    // = 1.0625 and is out; pixel (1, 3) gives 0.9375 and is in.
                    if (std::abs(pixelX + 0.5 - centreX) / 8 +
                            std::abs(pixelY + 0.5 - centreY) / 4 >=
                        1)
                        continue;
                    const int terrain = map.terrain(x, y);
                    // The 0x80 bit marks a river; only pixel row 4y + 4, the fifth of the
                    // diamond's eight, turns blue.
                    const bool mark = (terrain & 0x80) != 0 && pixelY == 4 * y + 4;
                    EXPECT_TRUE(expected
                                    .emplace(std::pair{pixelX, pixelY},
                                             mark ? kRiverBlue : terrainRgb(terrain))
                                    .second)
                        << "two diamonds hold pixel " << pixelX << "," << pixelY;
                }
            }
        }
    }
    // Every pixel of the image is checked, not just those the model expects, so stray colour
    // outside the diamonds also fails.
    for (int pixelY = 0; pixelY < image.height(); ++pixelY) {
        for (int pixelX = 0; pixelX < image.width(); ++pixelX) {
            const auto found = expected.find({pixelX, pixelY});
            if (found != expected.end()) {
                ASSERT_EQ(image.pixel(pixelX, pixelY), found->second) << pixelX << "," << pixelY;
                continue;
            }
            // Pixels that no diamond holds may lie only in the ragged margins, 8 wide at the sides
            // and 4 tall at top and bottom, where staggered rows leave half-diamonds uncovered.
            const bool inner = pixelX >= 8 && pixelX < image.width() - 8 && pixelY >= 4 &&
                               pixelY < image.height() - 4;
            EXPECT_FALSE(inner) << "a gap between the diamonds at " << pixelX << "," << pixelY;
            ASSERT_EQ(image.pixel(pixelX, pixelY), testing::kOutsideMap) << pixelX << "," << pixelY;
        }
    }
}

// A land tile in open ocean, in an even row and in the odd row below the next: rows of 2, 6,
// 10 and 14 pixels and back, the lower diamond half a diamond further right.
TEST(GamePreview, AOneTileIslandIsOneDiamond) {
    MapBuilder map;
    map.terrain = [](int x, int y) {
        if (x == 7 && y == 10) return 0x02;  // grassland
        if (x == 7 && y == 13) return 0x83;  // forest with river
        return 0x0A;
    };
    const QImage image = preview(map, PreviewStyle::game);
    struct Row {
        int y, first, last;
    };
    // Counts every pixel of the colour in the whole image and compares that with the unmarked
    // pixels inside the listed rows, so the colour shows nowhere else; each row is also checked
    // one pixel beyond both ends for the ocean colour.
    const auto check = [&](QRgb colour, const std::vector<Row>& rows, int markedRow) {
        int seen = 0;
        for (int pixelY = 0; pixelY < image.height(); ++pixelY) {
            for (int pixelX = 0; pixelX < image.width(); ++pixelX)
                seen += image.pixel(pixelX, pixelY) == colour ? 1 : 0;
        }
        int drawn = 0;
        for (const Row& row : rows) {
            for (int pixelX = row.first - 1; pixelX <= row.last + 1; ++pixelX) {
                const bool inside = pixelX >= row.first && pixelX <= row.last;
                const QRgb want = !inside              ? terrainRgb(0x0A)
                                  : row.y == markedRow ? kRiverBlue
                                                       : colour;
                EXPECT_EQ(image.pixel(pixelX, row.y), want) << pixelX << "," << row.y;
                // Marked-row pixels are blue, so they are left out of the count that must match
                // the colour's.
                drawn += inside && row.y != markedRow ? 1 : 0;
            }
        }
        EXPECT_EQ(seen, drawn);
    };
    // Tile (7, 10) is in an even row: centre (120, 44). Row 40's pixel centres lie 3.5 above it,
    // leaving a half-width of 8·(1 - 3.5/4) = 1, so only pixels 119 and 120; each row nearer the
    // centre adds 2 a side, up to 113 to 126.
    check(terrainRgb(0x02),
          {{40, 119, 120},
           {41, 117, 122},
           {42, 115, 124},
           {43, 113, 126},
           {44, 113, 126},
           {45, 115, 124},
           {46, 117, 122},
           {47, 119, 120}},
          -1);
    // Tile (7, 13) is in an odd row, so its centre moves 8 right to (128, 56); its river mark is
    // row 4·13 + 4 = 56.
    check(terrainRgb(0x83),
          {{52, 127, 128},
           {53, 125, 130},
           {54, 123, 132},
           {55, 121, 134},
           {56, 121, 134},
           {57, 123, 132},
           {58, 125, 130},
           {59, 127, 128}},
          56);
}

TEST(PreviewStyles, PreviewAloneMeansTheGameLayoutAndFlatKeepsTheSquares) {
    TemporaryDirectory directory;
    directory.write("isle.bmp", pattern(100, 50));
    // The first run has no -f; the later runs need it because isle.mp and isle.preview.png then
    // exist. The bare -p output is the reference that the other spellings must match byte for
    // byte.
    ASSERT_EQ(convert(directory, "-q -p isle.bmp").status, 0);
    const std::string game = directory.read("isle.preview.png");
    // The last spelling shows that a -p after --preview=flat brings back the game layout.
    for (const std::string option : {"--preview", "--preview=game", "--preview=flat -p"}) {
        const Result r = convert(directory, "-q -f " + option + " isle.bmp");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(directory.read("isle.preview.png"), game) << option;
    }

    const QImage image = readPng(directory, "isle.preview.png");
    // 100 x 50 tiles in the game layout: 16·100 + 8 = 1608 by 4·50 + 4 = 204.
    ASSERT_EQ(image.size(), QSize(16 * 100 + 8, 4 * 50 + 4));
    struct Centre {
        int pixelX, pixelY, value;  // -1: outside the map
    };
    // The centres of tiles (0, 0), (1, 0), (5, 0) with a river, (0, 1) half a diamond to the
    // right of (0, 0), (2, 3) and the last tile (99, 49), at the left of the middle pair of rows.
    const Centre centres[] = {{8, 3, 0},  {24, 3, 1},   {88, 3, 5},
                              {16, 7, 3}, {48, 15, 11}, {1600, 199, (99 + 147) % 23}};
    for (const Centre& c : centres) {
        EXPECT_EQ(image.pixel(c.pixelX, c.pixelY), indexRgb(c.value))
            << c.pixelX << "," << c.pixelY;
        EXPECT_EQ(image.pixel(c.pixelX - 1, c.pixelY), indexRgb(c.value))
            << c.pixelX << "," << c.pixelY;
    }
    // Row 4 is the fifth row of tile (5, 0), and column 88 is its centre, so the river mark shows
    // there.
    EXPECT_EQ(image.pixel(88, 4), kRiverBlue);
    // Tile (0, 0) has no river, so the same row of its diamond keeps its terrain colour.
    EXPECT_EQ(image.pixel(8, 4), indexRgb(0));
    // The widest row of tile (0, 0) runs from pixel 1 to 14, that of (0, 1) from 9 to 22.
    const Centre offset[] = {{0, 3, -1}, {1, 3, 0}, {14, 3, 0}, {15, 3, -1},
                             {1, 7, -1}, {8, 7, 0}, {9, 7, 3},  {22, 7, 3}};
    for (const Centre& c : offset) {
        const QRgb want = c.value < 0 ? testing::kOutsideMap : indexRgb(c.value);
        EXPECT_EQ(image.pixel(c.pixelX, c.pixelY), want) << c.pixelX << "," << c.pixelY;
    }

    // Flat is 4 pixels per tile: 400 x 200.
    ASSERT_EQ(convert(directory, "-q -f --preview=flat isle.bmp").status, 0);
    EXPECT_EQ(readPng(directory, "isle.preview.png").size(), QSize(400, 200));
}

TEST(PreviewStyles, AnUnknownStyleIsAUsageErrorAndNothingIsWritten) {
    TemporaryDirectory directory;
    directory.write("isle.bmp", pattern(100, 50));
    const std::pair<std::string, std::string> cases[] = {
        {"--preview=round", "round"}, {"--preview=", ""}, {"--preview=Game", "Game"}};
    for (const auto& [option, style] : cases) {
        const Result r = convert(directory, "-q " + option + " isle.bmp");
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, "quendral-convert: --preview: '" + style +
                             "' is not a preview style; the styles are game and flat.\n"
                             "Try 'quendral-convert --help'.\n");
    }
    // The refused option stops the run before anything is written, the map included.
    EXPECT_EQ(directory.names(), std::vector<std::string>{"isle.bmp"});
}

}  // namespace
}  // namespace quendral

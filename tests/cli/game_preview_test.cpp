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
using testing::indexrgb;
using testing::MapBuilder;
using testing::pattern;
using testing::TempDir;
using Result = testing::ProgramResult;

constexpr QRgb kRiverBlue = qRgb(0, 96, 255);

QRgb colourof(int terrainbyte) {
    const palette::Rgb c = palette::terraincolour(static_cast<unsigned char>(terrainbyte));
    return qRgb(c.red, c.green, c.blue);
}

QImage preview(const MapBuilder& map, PreviewStyle style) {
    auto image = cli::previewimage(map.bytes(), style);
    EXPECT_TRUE(image.has_value());
    return image ? testing::previewQImage(*image) : QImage{};
}

QImage readpng(const TempDir& dir, const std::string& name) {
    return QImage(QString::fromStdString(dir.file(name)), "PNG");
}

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
    map.terrain = [](int x, int y) {
        return kTerrainBytes[static_cast<std::size_t>(x + 5 * y) % 22];
    };
    const QImage image = preview(map, PreviewStyle::game);
    ASSERT_EQ(image.size(), QSize(16 * 23 + 8, 4 * 47 + 4));

    std::map<std::pair<int, int>, QRgb> expected;  // every pixel some diamond holds
    for (int y = 0; y < map.height; ++y) {
        for (int x = 0; x < map.width; ++x) {
            const double cx = 16 * x + 8 * (y % 2) + 8;
            const double cy = 4 * y + 4;
            for (int py = 4 * y; py < 4 * y + 8; ++py) {
                for (int px = 16 * x - 8; px < 16 * x + 32; ++px) {
                    if (std::abs(px + 0.5 - cx) / 8 + std::abs(py + 0.5 - cy) / 4 >= 1) continue;
                    const int terrain = map.terrain(x, y);
                    const bool mark = (terrain & 0x80) != 0 && py == 4 * y + 4;
                    EXPECT_TRUE(
                        expected.emplace(std::pair{px, py}, mark ? kRiverBlue : colourof(terrain))
                            .second)
                        << "two diamonds hold pixel " << px << "," << py;
                }
            }
        }
    }
    for (int py = 0; py < image.height(); ++py) {
        for (int px = 0; px < image.width(); ++px) {
            const auto found = expected.find({px, py});
            if (found != expected.end()) {
                ASSERT_EQ(image.pixel(px, py), found->second) << px << "," << py;
                continue;
            }
            const bool inner =
                px >= 8 && px < image.width() - 8 && py >= 4 && py < image.height() - 4;
            EXPECT_FALSE(inner) << "a gap between the diamonds at " << px << "," << py;
            ASSERT_EQ(image.pixel(px, py), testing::kOutsideMap) << px << "," << py;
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
    const auto check = [&](QRgb colour, const std::vector<Row>& rows, int markedrow) {
        int seen = 0;
        for (int py = 0; py < image.height(); ++py) {
            for (int px = 0; px < image.width(); ++px)
                seen += image.pixel(px, py) == colour ? 1 : 0;
        }
        int drawn = 0;
        for (const Row& row : rows) {
            for (int px = row.first - 1; px <= row.last + 1; ++px) {
                const bool inside = px >= row.first && px <= row.last;
                const QRgb want = !inside              ? colourof(0x0A)
                                  : row.y == markedrow ? kRiverBlue
                                                       : colour;
                EXPECT_EQ(image.pixel(px, row.y), want) << px << "," << row.y;
                drawn += inside && row.y != markedrow ? 1 : 0;
            }
        }
        EXPECT_EQ(seen, drawn);
    };
    check(colourof(0x02),
          {{40, 119, 120},
           {41, 117, 122},
           {42, 115, 124},
           {43, 113, 126},
           {44, 113, 126},
           {45, 115, 124},
           {46, 117, 122},
           {47, 119, 120}},
          -1);
    check(colourof(0x83),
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
    TempDir dir;
    dir.write("isle.bmp", pattern(100, 50));
    ASSERT_EQ(convert(dir, "-q -p isle.bmp").status, 0);
    const std::string game = dir.read("isle.preview.png");
    for (const std::string option : {"--preview", "--preview=game", "--preview=flat -p"}) {
        const Result r = convert(dir, "-q -f " + option + " isle.bmp");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(dir.read("isle.preview.png"), game) << option;
    }

    const QImage image = readpng(dir, "isle.preview.png");
    ASSERT_EQ(image.size(), QSize(16 * 100 + 8, 4 * 50 + 4));
    struct Centre {
        int px, py, value;  // -1: outside the map
    };
    // The centres of tiles (0, 0), (1, 0), (5, 0) with a river, (0, 1) half a diamond to the
    // right of (0, 0), (2, 3) and the last tile (99, 49), at the left of the middle pair of rows.
    const Centre centres[] = {{8, 3, 0},  {24, 3, 1},   {88, 3, 5},
                              {16, 7, 3}, {48, 15, 11}, {1600, 199, (99 + 147) % 23}};
    for (const Centre& c : centres) {
        EXPECT_EQ(image.pixel(c.px, c.py), indexrgb(c.value)) << c.px << "," << c.py;
        EXPECT_EQ(image.pixel(c.px - 1, c.py), indexrgb(c.value)) << c.px << "," << c.py;
    }
    EXPECT_EQ(image.pixel(88, 4), kRiverBlue);
    EXPECT_EQ(image.pixel(8, 4), indexrgb(0));
    // The widest row of tile (0, 0) runs from pixel 1 to 14, that of (0, 1) from 9 to 22.
    const Centre offset[] = {{0, 3, -1}, {1, 3, 0}, {14, 3, 0}, {15, 3, -1},
                             {1, 7, -1}, {8, 7, 0}, {9, 7, 3},  {22, 7, 3}};
    for (const Centre& c : offset) {
        const QRgb want = c.value < 0 ? testing::kOutsideMap : indexrgb(c.value);
        EXPECT_EQ(image.pixel(c.px, c.py), want) << c.px << "," << c.py;
    }

    ASSERT_EQ(convert(dir, "-q -f --preview=flat isle.bmp").status, 0);
    EXPECT_EQ(readpng(dir, "isle.preview.png").size(), QSize(400, 200));
}

TEST(PreviewStyles, AnUnknownStyleIsAUsageErrorAndNothingIsWritten) {
    TempDir dir;
    dir.write("isle.bmp", pattern(100, 50));
    const std::pair<std::string, std::string> cases[] = {
        {"--preview=round", "round"}, {"--preview=", ""}, {"--preview=Game", "Game"}};
    for (const auto& [option, style] : cases) {
        const Result r = convert(dir, "-q " + option + " isle.bmp");
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, "quendral-convert: --preview: '" + style +
                             "' is not a preview style; the styles are game and flat.\n"
                             "Try 'quendral-convert --help'.\n");
    }
    EXPECT_EQ(dir.names(), std::vector<std::string>{"isle.bmp"});
}

}  // namespace
}  // namespace quendral

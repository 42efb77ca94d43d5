// quendral-convert --to-picture and --preview of existing maps: maps back into pictures.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QImage>
#include <filesystem>

#include "palette/template_picture.h"
#include "palette/terrain_colours.h"
#include "support/bmp_builder.h"
#include "support/convert_program.h"
#include "support/map_builder.h"
#include "support/painted_pattern.h"
#include "support/temp_dir.h"

namespace quendral {
namespace {

namespace fs = std::filesystem;
using testing::convert;
using testing::MapBuilder;
using testing::TemporaryDirectory;
using testing::terrainRgb;
using Result = testing::ProgramResult;
using Grid = std::vector<std::vector<int>>;

// A template picture starts with a 14-byte file header, a 40-byte info header and 256 four-byte
// colour entries, 1078 bytes in all, and its pixel rows follow.
constexpr std::size_t kTemplateHead = 14 + 40 + 4 * 256;

// Builds an 8-bit BMP with the standard palette, taking the width from the first row and the
// height from the row count, so `values` must hold at least one row.
std::string indexedPicture(const Grid& values) {
    testing::Bmp bmp;
    bmp.width = static_cast<int>(values.front().size());
    bmp.height = static_cast<int>(values.size());
    bmp.standardPalette();
    bmp.pixels = testing::storedRows(8, bmp.width, values);
    return bmp.bytes();
}

// What --to-picture should write: --template's header and colour table, then the pixels.
std::string templateOf(const Grid& values) {
    const int width = static_cast<int>(values.front().size());
    const int height = static_cast<int>(values.size());
    // Only the template's first kTemplateHead bytes are kept and the test's own rows are appended,
    // so a comparison checks the header and colour table byte for byte as well as every pixel.
    return palette::templatePicture({width, height}).substr(0, kTemplateHead) +
           testing::storedRows(8, width, values);
}

TEST(ToPicture, PictureToMapToPictureToMapGivesTheSameMap) {
    // The sizes cover the limits the program reports: 20 x 50 is the 1000-tile minimum, 500 is the
    // widest, 500 x 65 gives 32,500 tiles and 181 x 181 gives 32,761, just under 32,767; 21 and
    // 333 are odd widths.
    const std::pair<int, int> sizes[] = {{20, 50}, {500, 65}, {181, 181}, {21, 53}, {333, 97}};
    for (const auto& [width, height] : sizes) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        // Gives indexes 0 to 21; for example (1, 1) gives 7 + 3 + 1 = 11, and (2, 3) gives 14 + 9
        // + 6 = 29, which is 7 after the modulo.
        const auto value = [](int x, int y) { return (x * 7 + y * 3 + x * y) % 22; };
        TemporaryDirectory directory;
        directory.write("isle.bmp", indexedPicture(testing::makeGrid(width, height, value)));
        // The first map is kept as the reference that the second conversion must reproduce byte
        // for byte.
        ASSERT_EQ(convert(directory, "-q isle.bmp").status, 0);
        const std::string map = directory.read("isle.mp");

        // -f is needed because isle.bmp, the original picture, already sits beside the map.
        Result r = convert(directory, "-f --to-picture isle.mp");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "Done!  isle.bmp has been created.\n");
        EXPECT_EQ(r.err, "");
        // Index 4 writes ocean, as 0 does; ocean reads back as 0.
        const auto read = [&](int x, int y) { return value(x, y) == 4 ? 0 : value(x, y); };
        EXPECT_EQ(directory.read("isle.bmp"), templateOf(testing::makeGrid(width, height, read)));

        // Writing index 4 as ocean loses nothing in the map, because the map made from the picture
        // read back as 0 must still equal the first map.
        r = convert(directory, "-q -f isle.bmp");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(directory.read("isle.mp"), map);
        // Only the two names remain, so neither direction leaves a temporary file behind.
        EXPECT_EQ(directory.names(), (std::vector<std::string>{"isle.bmp", "isle.mp"}));
    }
}

// Maps as the game keeps them: what the picture cannot carry is counted, the rest ignored.
TEST(ToPicture, GameMapsGiveTheirTerrainAndSayWhatIsLost) {
    // Terrain bytes a tile's column picks, and the index each gives.
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> terrain;
        std::function<void(MapBuilder&)> change;
        std::string err;
    };
    // With three entries, columns whose x mod 3 is 0 or 1 cover 7 columns each and the rest cover
    // 6; with four entries each entry covers 5 columns, which is 250 tiles.
    const std::vector<std::pair<int, int>> plain = {{0x0A, 0}, {0x02, 10}, {0x85, 19}};
    const Case cases[] = {
        {"plain", plain, [](MapBuilder&) {}, ""},
        {"other record bytes and data after the tiles", plain,
         [](MapBuilder& m) {
             m.rest = std::string("\x09\x21\x7E\x33\x00", 5);
             m.after = std::string(40, '\x01');
         },
         ""},
        {"bit 0x40",
         {{0x4A, 0}, {0xC2, 12}, {0x02, 10}},
         [](MapBuilder&) {},
         "game.mp: the mark of no special resource (bit 0x40) is dropped from 700 tiles.\n"},
        {"terrain codes 11 to 15 and ocean with a river",
         {{0x0B, 0}, {0x8F, 0}, {0x8A, 0}, {0x03, 2}},
         [](MapBuilder&) {},
         "game.mp: terrain codes 11 to 15, which no terrain has, become ocean on 500 tiles.\n"
         "game.mp: the river is dropped from 250 ocean tiles.\n"},
        {"start positions", plain, [](MapBuilder& m) { m.starts[0] = '\x07'; },
         "game.mp: the picture does not keep the map's start positions.\n"},
        {"a round world and a resource seed", plain,
         [](MapBuilder& m) {
             // Per the expected message, shape 0 counts as a round world and a nonzero seed as a
             // resource seed that the picture cannot keep.
             m.shape = 0;
             m.seed = 42;
         },
         "game.mp: the picture does not keep the map's round world and resource seed.\n"},
        {"everything at once",
         {{0x4A, 0}, {0xCA, 0}, {0x4C, 0}, {0x01, 3}},
         [](MapBuilder& m) {
             // Per the expected message, 84 zero bytes of start positions still count as start
             // positions that are lost.
             m.starts.assign(84, '\x00');
             m.shape = 0;
             m.seed = 9;
             m.rest = "\xFF\xFF\xFF\xFF\xFF";
             m.after = "trailing";
         },
         "game.mp: the mark of no special resource (bit 0x40) is dropped from 750 tiles.\n"
         "game.mp: terrain codes 11 to 15, which no terrain has, become ocean on 250 tiles.\n"
         "game.mp: the river is dropped from 250 ocean tiles.\n"
         "game.mp: the picture does not keep the map's start positions, round world and "
         "resource seed.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapBuilder game;  // 20 x 50
        const auto& terrain = c.terrain;
        // The terrain depends only on the column, so each entry's tile count is its number of
        // columns times 50; in the bit 0x40 case, 14 columns give 700 tiles.
        game.terrain = [&](int x, int) {
            return terrain[static_cast<std::size_t>(x) % terrain.size()].first;
        };
        // The change runs after the terrain is set, so a case can alter the other fields without
        // touching the tiles.
        c.change(game);
        TemporaryDirectory directory;
        directory.write("game.mp", game.bytes());
        const Result r = convert(directory, "--to-picture game.mp");
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, "Done!  game.bmp has been created.\n");
        EXPECT_EQ(r.err, c.err);
        // This uses the same column rule as the terrain, so the expected picture gives each column
        // the index that its terrain byte maps to.
        const auto index = [&](int x, int) {
            return terrain[static_cast<std::size_t>(x) % terrain.size()].second;
        };
        EXPECT_EQ(directory.read("game.bmp"), templateOf(testing::makeGrid(20, 50, index)));
    }
}

TEST(ToPicture, DamagedMapsAreRefusedOneLineEachAndNothingIsWritten) {
    TemporaryDirectory directory;
    // The map from a default MapBuilder is well formed; every damaged header is made from it so
    // that only the first six bytes differ.
    const std::string good = MapBuilder{}.bytes();
    // Writes twice the width, the height and the tile count as three 16-bit values; the -40 case
    // shows the program reading them as unsigned, 65496.
    const auto header = [&](int doubleWidth, int height, int tiles) {
        std::string map = good;
        map.replace(0, 6,
                    writeInt16(static_cast<std::int16_t>(doubleWidth)) +
                        writeInt16(static_cast<std::int16_t>(height)) +
                        writeInt16(static_cast<std::int16_t>(tiles)));
        return map;
    };
    // 10 x 100 is 1000 tiles, within the tile range, but the width is under 20; 600 x 20 is 12,000
    // tiles, but the width is over 500.
    MapBuilder small;
    small.width = 10;
    small.height = 100;
    MapBuilder wide;
    wide.width = 600;
    wide.height = 20;
    struct Case {
        std::string name, bytes, err;
    };
    // The "short" message implies a 98-byte header plus 6 bytes a tile: 98 + 6 × 1000 = 6098.
    const Case cases[] = {
        {"empty.mp", "", "the file is empty"},
        {"header.mp", good.substr(0, 97), "it is too short for a map's 98-byte header"},
        {"odd.mp", header(41, 50, 1000),
         "its header's sizes disagree (twice the width 41, height 50, tiles 1000)"},
        {"tiles.mp", header(40, 50, 999),
         "its header's sizes disagree (twice the width 40, height 50, tiles 999)"},
        {"negative.mp", header(-40, 50, 1000),
         "its header's sizes disagree (twice the width 65496, height 50, tiles 1000)"},
        {"small.mp", small.bytes(),
         "its size, 10 x 100, is outside the picture limits (20 to 500 each way, 1000 to 32,767 "
         "tiles)"},
        {"wide.mp", wide.bytes(),
         "its size, 600 x 20, is outside the picture limits (20 to 500 each way, 1000 to 32,767 "
         "tiles)"},
        {"short.mp", good.substr(0, good.size() - 1),
         "it is shorter than its header says (20 x 50 tiles take 6098 bytes; the file has 6097)"},
    };
    std::string arguments = "--to-picture";
    std::string expected;
    // All the files go to a single run, which shows that each failure costs one line of error
    // output and the run goes on to the next file.
    for (const Case& c : cases) {
        directory.write(c.name, c.bytes);
        arguments += " " + c.name;
        expected += c.name + ": Could not read " + c.name + " as a map: " + c.err + ".\n";
    }
    // A FIFO is a file that is not regular; it must be refused by kind, and despite the words
    // "Conversion aborted" the run still reaches missing.mp afterwards.
    ASSERT_EQ(::mkfifo(directory.file("fifo.mp").c_str(), 0600), 0);
    expected += "fifo.mp: fifo.mp is not a regular file.  Conversion aborted.\n";
    const auto before = directory.names();

    const Result r = convert(directory, arguments + " fifo.mp missing.mp");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              expected + "missing.mp: Could not open missing.mp: No such file or directory.\n");
    // An unchanged listing shows that no picture and no temporary file was left for any refused
    // map.
    EXPECT_EQ(directory.names(), before);
}

// The picture beside a map is often the painter's original: only --force replaces it.
TEST(ToPicture, AnExistingPictureIsReplacedOnlyWithForce) {
    // The dangling link tests a name that exists only as a link, whose target elsewhere.bmp does
    // not exist.
    for (const bool link : {false, true}) {
        SCOPED_TRACE(link ? "a link leading nowhere" : "the painter's picture");
        TemporaryDirectory directory;
        directory.write("isle.mp", MapBuilder{}.bytes());
        if (link) {
            fs::create_symlink(directory.file("elsewhere.bmp"), directory.file("isle.bmp"));
        } else {
            directory.write("isle.bmp", "my painting");
        }
        Result r = convert(directory, "--to-picture isle.mp");
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err,
                  "isle.mp: isle.bmp already exists; skipped (use --force to replace it).\n");
        // The listing includes isle.bmp for the link too, so the check counts the link itself and
        // not its target.
        EXPECT_EQ(directory.names(), (std::vector<std::string>{"isle.bmp", "isle.mp"}));
        if (!link) {
            EXPECT_EQ(directory.read("isle.bmp"), "my painting");
        }

        r = convert(directory, "--force --quiet --to-picture isle.mp");
        EXPECT_EQ(r.status, 0) << r.err;
        // With --force the link itself is replaced by a regular file rather than written through,
        // so elsewhere.bmp never appears.
        EXPECT_FALSE(fs::is_symlink(directory.file("isle.bmp")));
        EXPECT_EQ(directory.read("isle.bmp"),
                  templateOf(testing::makeGrid(20, 50, [](int, int) { return 0; })));
        EXPECT_FALSE(fs::exists(directory.file("elsewhere.bmp")));
    }
}

TEST(ToPicture, CombinesOnlyWithForceAndQuiet) {
    TemporaryDirectory directory;
    directory.write("isle.mp", MapBuilder{}.bytes());
    directory.write("notes.txt", "hello");
    struct Case {
        std::string arguments;
        int status;
        std::string err;
    };
    const std::string usage = "\nTry 'quendral-convert --help'.\n";
    // Each option that does not combine with --to-picture exits with status 2 and the usage hint;
    // a file without the .mp extension exits with status 1 instead.
    const Case cases[] = {
        {"--to-picture --template 40x30 isle.mp", 2,
         "quendral-convert: --to-picture goes with --force and --quiet only." + usage},
        {"--to-picture --preview isle.mp", 2,
         "quendral-convert: --to-picture goes with --force and --quiet only." + usage},
        {"--to-picture --colours isle.mp", 2,
         "quendral-convert: --to-picture goes with --force and --quiet only." + usage},
        {"--to-picture --report isle.mp", 2,
         "quendral-convert: --to-picture goes with --force and --quiet only." + usage},
        {"--to-picture", 2, "quendral-convert: no map given." + usage},
        {"--to-picture notes.txt", 1,
         "notes.txt: not a .mp file; the picture is named after the map without its .mp "
         "extension.\n"},
    };
    for (const Case& c : cases) {
        const Result r = convert(directory, c.arguments);
        EXPECT_EQ(r.status, c.status) << c.arguments;
        EXPECT_EQ(r.err, c.err) << c.arguments;
    }
    // None of the refused runs wrote a file.
    EXPECT_EQ(directory.names(), (std::vector<std::string>{"isle.mp", "notes.txt"}));
    const Result r = convert(directory, "-f -q --to-picture isle.mp");
    EXPECT_EQ(r.status, 0) << r.err;
    // The extension is found in any case; the picture takes .bmp.
    fs::rename(directory.file("isle.mp"), directory.file("ISLE.MP"));
    // The stem keeps its case and only the extension becomes .bmp, so ISLE.bmp sits beside the
    // earlier isle.bmp.
    EXPECT_EQ(convert(directory, "--to-picture ISLE.MP").status, 0);
    EXPECT_EQ(directory.names(),
              (std::vector<std::string>{"ISLE.MP", "ISLE.bmp", "isle.bmp", "notes.txt"}));
}

TEST(PreviewOfAMap, DrawsAnyMapBesideItAsMapPreviewPng) {
    TemporaryDirectory directory;
    MapBuilder game;
    game.width = 30;
    game.height = 40;
    // The left half's 0x4A is expected to be drawn as 0x0A, so bit 0x40 does not change the
    // colour; the right half splits at row 20 between 0x02 and 0x85.
    game.terrain = [](int x, int y) { return x < 15 ? 0x4A : (y < 20 ? 0x02 : 0x85); };
    game.rest = "\x01\x02\x03\x04\x05";
    game.after = "trailing bytes";
    directory.write("game.mp", game.bytes());
    directory.write("isle.bmp",
                    indexedPicture(testing::makeGrid(20, 50, [](int, int) { return 3; })));

    Result r = convert(directory, "-q --preview game.mp isle.bmp");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "Done!  game.preview.png has been created.\n"
              "Done!  isle.mp and isle.preview.png have been created.\n");
    // In the game's layout: the centres of tiles (0, 0), (15, 0) and (29, 39), the last one
    // with its river mark below.
    QImage png(QString::fromStdString(directory.file("game.preview.png")), "PNG");
    // The game style gives 16 pixels a column plus 8 and 4 pixels a row plus 4: 30 × 16 + 8 = 488
    // by 40 × 4 + 4 = 164.
    ASSERT_EQ(png.size(), QSize(30 * 16 + 8, 40 * 4 + 4));
    EXPECT_EQ(png.pixel(8, 3), terrainRgb(0x0A));
    // 248 is 15 × 16 + 8, the same centre offset as x = 8 for tile (0, 0).
    EXPECT_EQ(png.pixel(248, 3), terrainRgb(0x02));
    // 480 is 29 × 16 + 8 plus a further 8 for odd row 39, and 159 is 39 × 4 + 3.
    EXPECT_EQ(png.pixel(480, 159), terrainRgb(0x85));
    // The pixel just below the last tile's centre holds the river mark's colour rather than the
    // terrain colour.
    EXPECT_EQ(png.pixel(480, 160), qRgb(0, 96, 255));
    // A picture in the same run gives both a map and its preview.
    EXPECT_TRUE(fs::exists(directory.file("isle.preview.png")));

    r = convert(directory, "-q -f --preview=flat game.mp");
    ASSERT_EQ(r.status, 0) << r.err;
    png = QImage(QString::fromStdString(directory.file("game.preview.png")), "PNG");
    // The flat style gives 4 × 4 pixels a tile with no offset or margin: 120 × 160.
    ASSERT_EQ(png.size(), QSize(30 * 4, 40 * 4));
    EXPECT_EQ(png.pixel(0, 0), terrainRgb(0x0A));
    EXPECT_EQ(png.pixel(15 * 4, 0), terrainRgb(0x02));
    // (119, 159) is the last pixel of tile (29, 39).
    EXPECT_EQ(png.pixel(29 * 4 + 3, 39 * 4 + 3), terrainRgb(0x85));

    // An earlier preview is kept without --force; a map without --preview is not a picture.
    r = convert(directory, "-q --preview game.mp");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "game.mp: game.preview.png already exists; skipped (use --force to replace it).\n");
    r = convert(directory, "-q game.mp");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "game.mp: a map, not a picture; --preview draws it, --to-picture makes a picture "
              "of it.\n");
    directory.write("empty.mp", "");
    // -f is needed because game.preview.png already exists; the empty map fails alone, and game.mp
    // is still drawn.
    r = convert(directory, "-q -f --preview empty.mp game.mp");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "empty.mp: Could not preview empty.mp: the file is empty.\n");
    EXPECT_EQ(r.out, "Done!  game.preview.png has been created.\n");
    // A failed preview leaves no file under its name.
    EXPECT_FALSE(fs::exists(directory.file("empty.preview.png")));
}

}  // namespace
}  // namespace quendral

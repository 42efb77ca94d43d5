// Painting by colour: --colours, its counts, and the hints of the default mode.
#include <gtest/gtest.h>

#include "mapbuild/map_file.h"
#include "palette/terrain_colours.h"
#include "support/bmp_builder.h"
#include "support/convert_program.h"
#include "support/map_warnings.h"
#include "support/temp_dir.h"

namespace quendral {
namespace {

using testing::Bmp;
using testing::convert;
using testing::TemporaryDirectory;
using Result = testing::ProgramResult;
using Grid = std::vector<std::vector<int>>;

constexpr int kWidth = 40;
constexpr int kHeight = 30;

// A painted template's terrain indices: every terrain, in stripes.
Grid painted() {
    return testing::makeGrid(kWidth, kHeight, [](int x, int y) { return (x / 2 + y) % 22; });
}

int packed(palette::Rgb c) {
    return c.red << 16 | c.green << 8 | c.blue;
}

std::string tableEntry(palette::Rgb c, bool threeBytes = false) {
    std::string entry{static_cast<char>(c.blue), static_cast<char>(c.green),
                      static_cast<char>(c.red)};
    return threeBytes ? entry : entry + '\0';
}

Bmp sized(int headerSize = 40) {
    Bmp bmp;
    bmp.headerSize = headerSize;
    bmp.width = kWidth;
    bmp.height = kHeight;
    return bmp;
}

// The colour table of a template: each index in its terrain's colour.
std::string templateTable(bool threeBytes = false) {
    std::string table;
    for (int i = 0; i < 256; ++i)
        table += tableEntry(palette::indexColour(i), threeBytes);
    return table;
}

// The same painting saved as 24-bit pixels in their colours.
std::string trueColour(const Grid& indices, int headerSize = 40) {
    Bmp bmp = sized(headerSize);
    bmp.bits = 24;
    Grid colours = indices;
    for (auto& row : colours) {
        for (int& v : row)
            v = packed(palette::indexColour(v));
    }
    bmp.pixels = testing::storedRows(24, kWidth, colours);
    return bmp.bytes();
}

// The same painting with its palette reordered and cut to the colours used, as programs that
// sort or trim a palette save it: index i is saved as 21 - i.
Grid reorderedIndices(const Grid& indices) {
    Grid out = indices;
    for (auto& row : out) {
        for (int& v : row)
            v = 21 - v;
    }
    return out;
}

std::string reorderedTable() {
    std::string table;
    for (int i = 0; i < 22; ++i)
        table += tableEntry(palette::indexColour(21 - i));
    return table;
}

// 8-bit run-length rows: every pixel in an encoded run of its own.
std::string runLength(const Grid& indices) {
    std::string out;
    for (auto row = indices.rbegin(); row != indices.rend(); ++row) {
        for (int v : *row)
            out += {'\1', static_cast<char>(v)};
        out += {'\0', '\0'};
    }
    return out + std::string{'\0', '\1'};
}

// The map the default mode makes of these indices.
std::string mapOf(const Grid& indices) {
    std::string map = mapHeader(kWidth, kHeight) + std::string(84, '\xFF');
    const TerrainTable table = terrainTable();
    for (const auto& row : indices) {
        for (int v : row) {
            const TileRecord& r = table[static_cast<std::size_t>(v > 21 ? 0 : v)];
            map.append(reinterpret_cast<const char*>(r.data()), r.size());
        }
    }
    return map;
}

std::string reorderedPicture(int compression) {
    Bmp bmp = sized();
    bmp.coloursUsed = 22;
    bmp.palette = reorderedTable();
    bmp.compression = compression;
    const Grid indices = reorderedIndices(painted());
    bmp.pixels = compression == 1 ? runLength(indices) : testing::storedRows(8, kWidth, indices);
    return bmp.bytes();
}

std::string countsLine(const std::string& picture, int farPixels, int pixels, int past) {
    std::string line = picture + ": by colour: " + std::to_string(farPixels) + " of " +
                       std::to_string(pixels) +
                       " pixels far from every terrain colour (more than 15 away), given their "
                       "neighbours' terrain";
    if (past >= 0) {
        line += ", " + std::to_string(past) + " with an index past the colour table (made ocean)";
    }
    return line + ".\n";
}

TEST(Colours, OnePaintingGivesOneMapHoweverItWasSaved) {
    const Grid indices = painted();
    Bmp indexed = sized();
    indexed.palette = templateTable();
    indexed.pixels = testing::storedRows(8, kWidth, indices);
    Bmp os2 = sized(12);
    os2.palette = templateTable(true);
    os2.pixels = indexed.pixels;
    Bmp fourBit = sized(108);  // the indices 0 to 15 with the table of 16 entries
    fourBit.bits = 4;
    fourBit.palette = templateTable().substr(0, 64);
    const Grid low = testing::makeGrid(kWidth, kHeight, [](int x, int y) { return (x + y) % 16; });
    fourBit.pixels = testing::storedRows(4, kWidth, low);

    struct Case {
        std::string name;
        std::string bytes;
        int past;  // -1: a 24-bit picture has no colour table to pass
    };
    const Case cases[] = {
        {"indexed", indexed.bytes(), 0},
        {"12-byte header", os2.bytes(), 0},
        {"24-bit", trueColour(indices), -1},
        {"24-bit, 124-byte header", trueColour(indices, 124), -1},
        {"palette reordered", reorderedPicture(0), 0},
        {"palette reordered, run-length", reorderedPicture(1), 0},
    };
    const std::string expected = mapOf(indices);
    for (const Case& c : cases) {
        TemporaryDirectory directory;
        directory.write("isle.bmp", c.bytes);
        const Result r = convert(directory, "-q --colours isle.bmp");
        EXPECT_EQ(r.status, 0) << c.name << ": " << r.err;
        EXPECT_EQ(r.out, "Done!  isle.mp has been created.\n") << c.name;
        EXPECT_EQ(testing::withoutMapWarnings(r.err),
                  countsLine("isle.bmp", 0, kWidth * kHeight, c.past))
            << c.name;
        EXPECT_TRUE(directory.read("isle.mp") == expected) << c.name << ": another map";
    }
    TemporaryDirectory directory;
    directory.write("low.bmp", fourBit.bytes());
    for (const char* option : {"-c", "--colors", "--colours"}) {
        const Result r = convert(directory, std::string{"-q -f "} + option + " low.bmp");
        EXPECT_EQ(r.status, 0) << option << ": " << r.err;
        EXPECT_TRUE(directory.read("low.mp") == mapOf(low)) << option;
    }
}

TEST(Colours, FarColoursAndIndicesPastTheTableAreCountedAndTheMapStillMade) {
    // A table of 3 entries: glacier, a magenta far from every terrain colour, and grassland
    // a little off. Indices 3 and 200 lie past it.
    Bmp bmp = sized();
    bmp.coloursUsed = 3;
    bmp.palette = tableEntry(palette::indexColour(15)) + tableEntry({255, 0, 255}) +
                  tableEntry({110, 180, 70});
    const Grid indices = testing::makeGrid(kWidth, kHeight, [](int x, int y) {
        if (y == 0) return x < 10 ? 1 : x < 15 ? 3 : 200;  // 10 far, 30 past the table
        return x % 2 == 0 ? 0 : 2;
    });
    bmp.pixels = testing::storedRows(8, kWidth, indices);
    TemporaryDirectory directory;
    directory.write("odd.bmp", bmp.bytes());
    const Result r = convert(directory, "-q --colours odd.bmp");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(testing::withoutMapWarnings(r.err), countsLine("odd.bmp", 10, kWidth * kHeight, 30));

    // Magenta goes to its nearest terrain colour, whichever that is; past the table is ocean.
    const Grid want = testing::makeGrid(kWidth, kHeight, [](int x, int y) {
        if (y == 0) return x < 10 ? -1 : 0;
        return x % 2 == 0 ? 15 : 10;
    });
    const std::string map = directory.read("odd.mp");
    ASSERT_EQ(map.size(), 98u + 6 * kWidth * kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const int v = want[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            if (v < 0) continue;
            EXPECT_EQ(map[static_cast<std::size_t>(98 + 6 * (y * kWidth + x))],
                      static_cast<char>(kTerrainBytes[static_cast<std::size_t>(v)]))
                << x << "," << y;
        }
    }
}

TEST(Colours, PixelsTheFileNeverPlacesAreOceanAndUncounted) {
    // Run-length data that places only the bottom row's first 10 pixels, in glacier.
    Bmp rle = sized();
    rle.compression = 1;
    rle.coloursUsed = 1;
    rle.palette = tableEntry(palette::indexColour(15));
    rle.pixels = std::string{'\x0A', '\0', '\0', '\1'};
    // A 24-bit picture cut short inside its bottom row: 10 whole pixels and one byte more.
    const std::string full =
        trueColour(testing::makeGrid(kWidth, kHeight, [](int, int) { return 15; }));
    const std::string cut = full.substr(0, 54 + 3 * 10 + 1);

    for (const auto& [bytes, past] : {std::pair{rle.bytes(), 0}, std::pair{cut, -1}}) {
        TemporaryDirectory directory;
        directory.write("cut.bmp", bytes);
        const Result r = convert(directory, "-q --colours cut.bmp");
        EXPECT_EQ(r.status, 0) << r.err;
        // The cut file is said to end early; the run-length data ends where it means to.
        const std::string early =
            past < 0 ? "cut.bmp: the picture ends early; the missing pixels were read as 0.\n" : "";
        EXPECT_EQ(testing::withoutMapWarnings(r.err), early + countsLine("cut.bmp", 0, 10, past));
        const Grid want = testing::makeGrid(
            kWidth, kHeight, [](int x, int y) { return y == kHeight - 1 && x < 10 ? 15 : 0; });
        EXPECT_TRUE(directory.read("cut.mp") == mapOf(want)) << past;
    }
}

// Without --colours or --indices, a picture painted in the template's colours is read by its
// colours, and one short of the share gets a hint.
TEST(Colours, DefaultModeReadsPaintingsByColourAndHintsBelowTheShare) {
    const std::string hint24 =
        " pixels are template colours, but the colours of a 24-bit picture are not read as "
        "terrain; convert it with --colours.\n";
    const std::string byColour24 =
        "isle.bmp: read by colour (painted in the template's colours)\n" +
        countsLine("isle.bmp", 0, kWidth * kHeight, -1);
    const std::string byColourIndexed =
        "isle.bmp: read by colour (painted in the template's colours)\n" +
        countsLine("isle.bmp", 0, kWidth * kHeight, 0);
    const Grid indices = painted();
    // 40 of every 100 pixels in template colours give the hint; one pixel fewer does not.
    auto mostly = [&indices](int offColour) {
        Grid colours = indices;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                int& v = colours[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
                v = y * kWidth + x < offColour ? 0x123456 : packed(palette::indexColour(v));
            }
        }
        Bmp bmp = sized();
        bmp.bits = 24;
        bmp.pixels = testing::storedRows(24, kWidth, colours);
        return bmp.bytes();
    };
    Bmp indexed = sized();
    indexed.palette = templateTable();
    indexed.pixels = testing::storedRows(8, kWidth, indices);
    Bmp greys = sized();
    greys.standardPalette();
    greys.pixels = indexed.pixels;

    struct Case {
        std::string name;
        std::string bytes;
        std::string err;
        bool painted = false;  // the map is the painting's, not its indices'
    };
    const Case cases[] = {
        {"24-bit, 40% template colours", mostly(720), "isle.bmp: hint: 480 of 1200" + hint24},
        {"24-bit, all template colours", mostly(0), byColour24, true},
        {"24-bit, one pixel fewer", mostly(721), ""},
        {"palette reordered", reorderedPicture(0), byColourIndexed, true},
        {"palette reordered, run-length", reorderedPicture(1), byColourIndexed, true},
        {"the template itself", indexed.bytes(), "", true},
        {"another palette", greys.bytes(), ""},
    };
    for (const Case& c : cases) {
        TemporaryDirectory directory;
        directory.write("isle.bmp", c.bytes);
        const Result r = convert(directory, "-q isle.bmp");
        EXPECT_EQ(r.status, 0) << c.name;
        EXPECT_EQ(r.out, "Done!  isle.mp has been created.\n") << c.name;
        EXPECT_EQ(testing::withoutMapWarnings(r.err), c.err) << c.name;
        if (c.painted) {
            EXPECT_TRUE(directory.read("isle.mp") == mapOf(indices)) << c.name;
        }
    }
    // --indices reads the indices whatever the colours say.
    TemporaryDirectory directory;
    directory.write("isle.bmp", reorderedPicture(0));
    EXPECT_EQ(convert(directory, "-q --indices isle.bmp").status, 0);
    EXPECT_TRUE(directory.read("isle.mp") == mapOf(reorderedIndices(indices)));
}

}  // namespace
}  // namespace quendral

/*
 * Tests the picture decoders: the padded length of stored rows, uncompressed rows at 1, 4, 8 and
 * 24 bits, the dithering of true-colour pixels into an index of 36 × red + 6 × green + blue
 * levels, and the 8- and 4-bit run-length readers. Every decode goes through decodeWith: it gives
 * a RunFixture the picture's size and a script of random draws, opens the picture, makes the grid
 * file with initset, runs the decoder, closes the grid and reads isle.DAT back. It also reports
 * how far into the picture the decoder read. The script must be used up exactly, so each test
 * fixes both which pixels draw and in what order.
 */
#include "mapbuild/pixels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <set>
#include <vector>

#include "format/bitmap_layout.h"
#include "mapbuild/grid_file.h"
#include "mapbuild/random_source.h"
#include "support/bmp_builder.h"
#include "support/grid_reader.h"
#include "support/run_fixture.h"

namespace quendral {
namespace {

using testing::bytes;
using testing::gridValues;
using testing::makeGrid;
using testing::RunFixture;
using testing::storedRows;
using Grid = std::vector<std::vector<int>>;

// rgbindex as a decoder calls it, with the host's next three numbers for a colour pixel.
int rgbIndexOf(Host& host, std::uint8_t blue, std::uint8_t green, std::uint8_t red) {
    // Zeroed so that a grey pixel hands rgbindex three zeros and takes nothing from the host;
    // GreyPixelsTakeNoRandomNumber relies on the host's draws being left untouched.
    std::uint32_t u[3] = {};
    if (!grey(blue, green, red)) {
        // The numbers are taken in array order, and the tests below show the first one deciding
        // red.
        for (std::uint32_t& number : u)
            number = host.random();
    }
    return rgbindex(blue, green, red, u);
}

// Decodes `data` as a picture of width x height and gives back the grid and how many bytes
// the decoder consumed.
struct Decoded {
    // Indexed [y][x] with row 0 at the top, so the bottom row, which the file stores first, is
    // grid[height - 1].
    Grid grid;
    // The picture's read offset after decoding; tests compare it with the bytes a well-formed
    // reader should stop at.
    std::int64_t consumed = 0;
};

// Decode is any callable taking the RunContext and returning whether decoding succeeded, so the
// same setup serves readrows, readrle8 and readrle4.
template <typename Decode>
Decoded decodeWith(int width, int height, const std::string& data, Decode decode,
                   std::deque<double> draws = {}) {
    RunFixture f;
    f.context.state.pictureWidth = width;
    f.context.state.pictureHeight = static_cast<std::int16_t>(height);
    f.host.draws = std::move(draws);
    f.picture(data);
    EXPECT_TRUE(f.openPicture());
    // The grid file has to exist before decoding, because the decoders write their values into
    // f.context.grid.
    EXPECT_TRUE(initset(f.context, f.directory.file("isle.DAT")));
    EXPECT_TRUE(decode(f.context));
    Decoded out;
    // Taken before the grid is closed, while the context still holds the picture as the decoder
    // left it.
    out.consumed = f.context.picture.offset();
    // Closed before isle.DAT is read back, so the values are read as the decoder wrote them.
    EXPECT_TRUE(f.context.grid.close());
    out.grid = gridValues(f.directory.read("isle.DAT"), width, height);
    EXPECT_TRUE(f.host.draws.empty()) << "random draws left unused";
    return out;
}

// Uncompressed rows at `bits` bits per pixel through readrows.
Decoded rows(int bits, int width, int height, const std::string& data,
             std::deque<double> draws = {}) {
    return decodeWith(
        width, height, data, [bits](quendral::RunContext& r) { return readrows(r, bits); }, draws);
}

// A row of width × bits bits is rounded up to whole 4-byte words: 24 bits at width 21 is 63 bytes,
// padded to 64; 4 bits at width 21 is 10.5 bytes, which becomes 11 and then 12.
TEST(PaddedRows, LengthIsTheSmallestMultipleOfFourBytes) {
    struct Case {
        int bits, width20, width21, width33, width500;
    };
    for (const Case& c : {Case{24, 60, 64, 100, 1500}, Case{8, 20, 24, 36, 500},
                          Case{4, 12, 12, 20, 252}, Case{1, 4, 4, 8, 64}}) {
        EXPECT_EQ(paddedRowLength(c.bits, 20), c.width20);
        EXPECT_EQ(paddedRowLength(c.bits, 21), c.width21);
        EXPECT_EQ(paddedRowLength(c.bits, 33), c.width33);
        EXPECT_EQ(paddedRowLength(c.bits, 500), c.width500);
    }
}

TEST(UncompressedRows, EveryDepthAndOddWidthRoundTrips) {
    for (int bits : {8, 4, 1}) {
        for (int width : {20, 21, 33}) {
            const int height = 5;
            // The largest value the depth can hold, so the pattern below stays in range: 255, 15
            // or 1.
            const int top = (1 << bits) - 1;
            Grid values = makeGrid(width, height,
                                   [top](int x, int y) { return (x * 7 + y * 3) % (top + 1); });
            Decoded d = rows(bits, width, height, storedRows(bits, width, values));
            EXPECT_EQ(d.grid, values) << bits << " bits, width " << width;
            // The decoder reads exactly the padded rows and no more, so the offset is one padded
            // row per line.
            EXPECT_EQ(d.consumed, paddedRowLength(bits, width) * height);
        }
    }
}

TEST(UncompressedRows, PaddingAndUnusedBitsAreIgnored) {
    // 8 bits, width 21: each stored row is 24 bytes, the last 3 ignored.
    std::string eight;
    for (int row = 0; row < 2; ++row)
        eight += std::string(21, static_cast<char>(row + 1)) + "\xEE\xEE\xEE";
    // The file's first row (all 1) is the bottom one, so it lands in grid row 1, and the top row
    // holds 2.
    EXPECT_EQ(rows(8, 21, 2, eight).grid, (Grid{std::vector<int>(21, 2), std::vector<int>(21, 1)}));

    // 4 bits, width 21: the low nibble of each row's 11th byte is never used.
    std::string four = bytes({0x5A}) + std::string(9, '\0') + bytes({0x3F, 0});
    // High nibble first: 0x5A gives columns 0 and 1 the values 5 and 10, and 0x3F gives column 20
    // the value 3. The trailing zero only pads the row to 12 bytes.
    Grid fourGrid = rows(4, 21, 1, four).grid;
    EXPECT_EQ(fourGrid[0][0], 5);
    EXPECT_EQ(fourGrid[0][1], 10);
    EXPECT_EQ(fourGrid[0][20], 3);

    // 1 bit, width 20: 0x80 lights column 0 only; of the third byte only bits 7-4 count.
    Grid oneGrid = rows(1, 20, 1, bytes({0x80, 0x00, 0xAF, 0xFF})).grid;
    std::vector<int> expected(20, 0);
    expected[0] = 1;
    expected[16] = 1;
    expected[18] = 1;
    EXPECT_EQ(oneGrid[0], expected);
}

TEST(UncompressedRows, BottomRowComesFirstAndMissingRowsReadAsZero) {
    // Only the bottom row and half of the next are in the file.
    std::string data = std::string(20, '\x07') + std::string(10, '\x08');
    Grid g = rows(8, 20, 3, data).grid;
    EXPECT_EQ(g[2], std::vector<int>(20, 7));
    std::vector<int> middle(20, 0);
    std::fill(middle.begin(), middle.begin() + 10, 8);
    EXPECT_EQ(g[1], middle);
    EXPECT_EQ(g[0], std::vector<int>(20, 0));
}

TEST(UncompressedRows, TrueColourDrawsInPixelOrder) {
    // Bottom row first, left to right; red, green, blue draws for each colour pixel.
    Grid values = makeGrid(20, 2, [](int x, int y) {
        if (y == 1 && x == 0) return 0x3264C8;  // (200, 100, 50): levels 4, 2, 1
        if (y == 1 && x == 1) return 0x3264C8;
        if (y == 0 && x == 0) return 0x0000FF;  // pure blue
        return 0xC8C8C8;                        // grey 200: no draws
    });
    // Draws follow pixel order. Bottom row x = 0 takes 0, 0, 0, giving 36 × 0 + 6 × 1 + 3 = 9. x =
    // 1 takes 0.99 three times, giving 36 × 1 + 6 × 2 + 4 = 52. The grey pixels take nothing. Top
    // row x = 0 (pure blue) takes the last three.
    Decoded d =
        rows(24, 20, 2, storedRows(24, 20, values), {0, 0, 0, 0.99, 0.99, 0.99, 0.5, 0.5, 0.99});
    EXPECT_EQ(d.grid[1][0], 9);
    EXPECT_EQ(d.grid[1][1], 52);
    EXPECT_EQ(d.grid[0][0], 5);  // blue level 5 draws 4 (0.99): stays 5
    EXPECT_EQ(d.grid[0][5], 241);
}

// Over a picture of one colour, each channel drops as often as the formula's draws make it:
// blue 200 (level 4) two times in five, green 100 (level 2) one in three, red 50 (level 1)
// one in two.
TEST(UncompressedRows, TrueColourDropsLevelsInTheFormulasProportions) {
    // 3600 pixels, each drawing three numbers; the counts below are compared against those
    // proportions.
    constexpr int kSide = 60;
    constexpr int kPixels = kSide * kSide;
    RandomSource source;
    std::deque<double> draws;
    for (int i = 0; i < 3 * kPixels; ++i)
        draws.push_back(std::ldexp(source.next(), -32));
    const Grid values = makeGrid(kSide, kSide, [](int, int) { return 0x3264C8; });
    const Decoded d = rows(24, kSide, kSide, storedRows(24, kSide, values), draws);
    int red = 0, green = 0, blue = 0;
    for (const auto& row : d.grid) {
        for (int index : row) {
            // Red may only be level 0 or 1, green 1 or 2 and blue 3 or 4: dithering never raises a
            // level and never drops one by more than a step.
            ASSERT_TRUE(index / 36 <= 1 && index / 6 % 6 >= 1 && index / 6 % 6 <= 2 &&
                        index % 6 >= 3 && index % 6 <= 4)
                << index;
            red += index / 36 == 0;
            green += index / 6 % 6 == 1;
            blue += index % 6 == 3;
        }
    }
    // About five standard deviations each.
    EXPECT_NEAR(red, kPixels / 2, 150);
    EXPECT_NEAR(green, kPixels / 3, 150);
    EXPECT_NEAR(blue, kPixels * 2 / 5, 150);
}

TEST(TrueColour, GreyPixelsTakeNoRandomNumber) {
    testing::RecordingHost host;
    struct Case {
        int channel, index;
    };
    for (const Case& c :
         {Case{0, 216}, Case{255, 247}, Case{7, 216}, Case{8, 217}, Case{200, 241}}) {
        // Grey indices start at 216: values 0 and 7 both give 216, 8 gives 217, 200 gives 241 and
        // 255 gives 247.
        EXPECT_EQ(rgbIndexOf(host, c.channel, c.channel, c.channel), c.index);
    }
}

TEST(TrueColour, DrawsRedThenGreenThenBlue) {
    testing::RecordingHost host;
    host.draws = {0, 0, 0};
    // With draws of zero, (200, 100, 50) drops from levels 1, 2, 4 to 0, 1, 3, giving 9. With
    // draws of 0.99 it keeps 1, 2, 4, giving 52.
    EXPECT_EQ(rgbIndexOf(host, 200, 100, 50), 9);
    host.draws = {0.99, 0.99, 0.99};
    EXPECT_EQ(rgbIndexOf(host, 200, 100, 50), 52);
    // Only red may drop: the first draw is red's.
    host.draws = {0.0, 0.99, 0.99};
    EXPECT_EQ(rgbIndexOf(host, 0, 0, 255), 144);
    host.draws = {0.99, 0.0, 0.0};
    EXPECT_EQ(rgbIndexOf(host, 0, 0, 255), 180);
    host.draws = {0.0, 0.0, 0.0};
    // Channels that differ by one are not grey, so this pixel takes its three draws, which empties
    // the script.
    EXPECT_EQ(rgbIndexOf(host, 254, 255, 255), 172);  // not grey
    EXPECT_TRUE(host.draws.empty());
}

TEST(TrueColour, PureColoursGiveTheirTwoPossibleIndices) {
    struct Case {
        int blue, green, red, low, high;
    };
    for (const Case& c :
         {Case{255, 0, 0, 4, 5}, Case{0, 255, 0, 24, 30}, Case{0, 0, 255, 144, 180}}) {
        std::set<int> seen;
        for (double u : {0.0, 0.2, 0.49, 0.5, 0.7, 0.999}) {
            testing::RecordingHost host;
            host.draws = {u, u, u};
            seen.insert(rgbIndexOf(host, c.blue, c.green, c.red));
        }
        // Level 5 with a draw of 0 to 2 drops to 4; with a draw of 3 to 5 it stays at 5. So red
        // 255 gives 144 or 180, green 255 gives 24 or 30, and blue 255 gives 4 or 5.
        EXPECT_EQ(seen, (std::set<int>{c.low, c.high}));
    }
}

TEST(TrueColour, LevelsKeepOrDropByTheTable) {
    // new level by level (rows) and draw (columns)
    const int table[6][6] = {{0},          {0, 1},          {1, 2, 2},
                             {2, 2, 3, 3}, {3, 3, 4, 4, 4}, {4, 4, 4, 5, 5, 5}};
    // The smallest value of each level, ceil(256 × level / 6); for example, 256 / 6 is 42.67, so
    // level 1 begins at 43.
    const int channelOf[6] = {0, 43, 86, 128, 171, 214};  // the lowest value of each level
    for (int level = 0; level < 6; ++level) {
        for (int draw = 0; draw <= level; ++draw) {
            testing::RecordingHost host;
            // Red carries the level under test; green and blue stay at level 0.
            host.draws = {(draw + 0.5) / (level + 1), 0, 0};
            EXPECT_EQ(rgbIndexOf(host, 0, 1, channelOf[level]) / 36, table[level][draw])
                << "level " << level << ", draw " << draw;
            // The same new level as floor((4 × level + 2 × draw) / 5); for level 4 and draw 1 that
            // is floor(18 / 5) = 3.
            double formula = std::floor(level + 0.4 * draw - 0.2 * level);
            EXPECT_EQ(std::min(5, static_cast<int>(formula)), table[level][draw]);
        }
    }
}

// Every draw boundary of every level: the new level is floor((4 x level + 2 x draw) / 5), at
// most 5, with the draw floor(u x (level + 1)) taken exactly, whatever the number's bits.
TEST(TrueColour, LevelsFollowTheFormulaAtEveryDrawBoundary) {
    struct FractionHost : testing::RecordingHost {
        std::deque<std::uint32_t> fractions;
        std::uint32_t random() override {
            const std::uint32_t u = fractions.front();
            fractions.pop_front();
            return u;
        }
    };
    for (unsigned level = 0; level < 6; ++level) {
        auto dithered = [level](std::uint32_t u) {
            // The draw floor(u × (level + 1) / 2^32), worked out exactly in 64 bits, so no
            // floating-point rounding can move a number across a bin edge.
            const auto draw = static_cast<unsigned>(std::uint64_t{u} * (level + 1) >> 32);
            return std::min((4 * level + 2 * draw) / 5, 5u);
        };
        // u x (level + 1) reaches k first at ceil(k x 2^32 / (level + 1)).
        std::vector<std::uint32_t> numbers = {0, 1, ~std::uint32_t{0}};
        for (unsigned k = 1; k <= level; ++k) {
            // Adding level, which is one less than the divisor, turns the division into a ceiling.
            // For level 2 and k = 1: (2^32 + 2) / 3 = 1431655766.
            const auto first =
                static_cast<std::uint32_t>(((std::uint64_t{k} << 32) + level) / (level + 1));
            // One below, on and above each edge, so an off-by-one in the decoder's draw shows up
            // on one side.
            numbers.insert(numbers.end(), {first - 1, first, first + 1});
        }
        const int channel = (256 * static_cast<int>(level) + 5) / 6;  // the level's lowest
        // The numbers are rotated across red, green and blue, so every value is tried on every
        // channel.
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            const std::uint32_t red = numbers[i], green = numbers[(i + 1) % numbers.size()],
                                blue = numbers[(i + 2) % numbers.size()];
            FractionHost host;
            host.fractions = {red, green, blue};
            const unsigned expected = 36 * dithered(red) + 6 * dithered(green) + dithered(blue);
            // Red, green and blue are channel, channel + 1 and channel + 2: not grey, and all
            // three in the same level, even at level 5, where 216 is still under 256.
            EXPECT_EQ(rgbIndexOf(host, channel + 2, channel + 1, channel),
                      static_cast<int>(expected))
                << "level " << level << ", numbers " << red << " " << green << " " << blue;
        }
    }
}

// Run-length data: the grid as (x, y, v) cells over a field of zeros.
struct Cell {
    int x, y, v;
};

Grid withCells(int width, int height, std::initializer_list<Cell> cells) {
    Grid g = makeGrid(width, height, [](int, int) { return 0; });
    for (const Cell& c : cells)
        g[static_cast<std::size_t>(c.y)][static_cast<std::size_t>(c.x)] = c.v;
    return g;
}

// Sets columns [from, to) of row y to v, either on g or on a fresh zero grid, so calls can be
// nested to build grids of several rows.
Grid rowOf(int width, int height, int y, int from, int to, int v, Grid g = {}) {
    if (g.empty()) g = withCells(width, height, {});
    for (int x = from; x < to; ++x)
        g[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = v;
    return g;
}

struct RleCase {
    std::string name;
    bool fourBit;
    int width, height;
    std::string data;
    Grid grid;
    std::int64_t consumed;
};

Decoded rle(const RleCase& c) {
    return decodeWith(c.width, c.height, c.data, [&c](quendral::RunContext& r) {
        // Both readers follow BMP run-length coding: a count byte followed by a value, or a zero
        // byte followed by 0 (end of line), 1 (end of picture), 2 (a delta of dx, dy) or n (an
        // absolute run padded to an even byte count).
        return c.fourBit ? readrle4(r) : readrle8(r);
    });
}

TEST(RunLength, ItemsPlacePixelsAndStopWhereTheyShould) {
    const RleCase cases[] = {
        {"first pixel is bottom left", false, 20, 2, bytes({0x14, 3, 0, 1}),
         rowOf(20, 2, 1, 0, 20, 3), 4},
        {"end of line after the last row stops", false, 20, 2,
         bytes({0x14, 1, 0, 0, 0x14, 2, 0, 0, 0x14, 9}),
         rowOf(20, 2, 0, 0, 20, 2, rowOf(20, 2, 1, 0, 20, 1)), 8},
        {"absolute run ending at W on the top row stops after its pad", false, 20, 1,
         bytes({0x0B, 7, 0, 9, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0xEE, 5, 9}),
         rowOf(20, 1, 0, 11, 20, 1, rowOf(20, 1, 0, 0, 11, 7)), 14},
        {"encoded run ending at W on the top row reads on", false, 20, 1,
         bytes({0x14, 3, 0, 1, 5, 5}), rowOf(20, 1, 0, 0, 20, 3), 4},
        {"delta past the top stops at once", false, 20, 2, bytes({0, 2, 0, 2, 5, 9}),
         withCells(20, 2, {}), 4},
        {"end of picture first places nothing", false, 20, 2, bytes({0, 1, 5, 9}),
         withCells(20, 2, {}), 2},
        {"8-bit absolute run of 3 has a pad byte", false, 20, 1,
         bytes({0, 3, 1, 2, 3, 0xEE, 2, 9, 0, 1}),
         withCells(20, 1, {{0, 0, 1}, {1, 0, 2}, {2, 0, 3}, {3, 0, 9}, {4, 0, 9}}), 10},
        {"8-bit absolute run of 4 has none", false, 20, 1, bytes({0, 4, 1, 2, 3, 4, 2, 9, 0, 1}),
         withCells(20, 1, {{0, 0, 1}, {1, 0, 2}, {2, 0, 3}, {3, 0, 4}, {4, 0, 9}, {5, 0, 9}}), 10},
        {"4-bit encoded run alternates nibbles", true, 20, 1, bytes({5, 0x12, 0, 1}),
         withCells(20, 1, {{0, 0, 1}, {1, 0, 2}, {2, 0, 1}, {3, 0, 2}, {4, 0, 1}}), 4},
        {"4-bit absolute run of 3: two bytes, no pad", true, 20, 1,
         bytes({0, 3, 0x12, 0x3F, 1, 0x99, 0, 1}),
         withCells(20, 1, {{0, 0, 1}, {1, 0, 2}, {2, 0, 3}, {3, 0, 9}}), 8},
        {"4-bit absolute run of 4: two bytes, no pad", true, 20, 1,
         bytes({0, 4, 0x12, 0x34, 1, 0x99, 0, 1}),
         withCells(20, 1, {{0, 0, 1}, {1, 0, 2}, {2, 0, 3}, {3, 0, 4}, {4, 0, 9}}), 8},
        {"4-bit absolute run of 5: three bytes and a pad", true, 20, 1,
         bytes({0, 5, 0x12, 0x34, 0x5F, 0xEE, 1, 0x99, 0, 1}),
         withCells(20, 1, {{0, 0, 1}, {1, 0, 2}, {2, 0, 3}, {3, 0, 4}, {4, 0, 5}, {5, 0, 9}}), 10},
        {"4-bit absolute run of 6: three bytes and a pad", true, 20, 1,
         bytes({0, 6, 0x12, 0x34, 0x56, 0xEE, 1, 0x99, 0, 1}),
         withCells(20, 1,
                   {{0, 0, 1}, {1, 0, 2}, {2, 0, 3}, {3, 0, 4}, {4, 0, 5}, {5, 0, 6}, {6, 0, 9}}),
         10},
        {"delta (2, 1) from (3, 0) moves to (5, 1)", false, 20, 3,
         bytes({3, 1, 0, 2, 2, 1, 1, 7, 0, 1}),
         withCells(20, 3, {{0, 2, 1}, {1, 2, 1}, {2, 2, 1}, {5, 1, 7}}), 10},
        {"a run past the row end is dropped, not wrapped", false, 20, 2,
         bytes({25, 4, 0, 0, 1, 8, 0, 1}), rowOf(20, 2, 1, 0, 20, 4, withCells(20, 2, {{0, 0, 8}})),
         8},
        {"pixels after a delta past the row end are dropped", false, 20, 2,
         bytes({0, 2, 30, 0, 3, 6, 0, 3, 1, 2, 3, 0, 0, 0, 1, 5, 0, 1}),
         withCells(20, 2, {{0, 0, 5}}), 18},
        {"an early end of line leaves the rest of the row at 0", false, 20, 2,
         bytes({2, 6, 0, 0, 1, 5, 0, 1}), withCells(20, 2, {{0, 1, 6}, {1, 1, 6}, {0, 0, 5}}), 8},
        {"the data ends without an end mark", false, 20, 2, bytes({3, 6}),
         withCells(20, 2, {{0, 1, 6}, {1, 1, 6}, {2, 1, 6}}), 2},
        {"a count cut short places nothing", false, 20, 2, bytes({2, 6, 9}),
         withCells(20, 2, {{0, 1, 6}, {1, 1, 6}}), 3},
        {"a delta cut short moves nothing", false, 20, 2, bytes({0, 2, 5}), withCells(20, 2, {}),
         3},
        {"an absolute run cut short keeps what it has", false, 20, 2, bytes({0, 5, 1, 2}),
         withCells(20, 2, {{0, 1, 1}, {1, 1, 2}}), 4},
        {"a 4-bit absolute run cut short keeps whole bytes", true, 20, 2, bytes({0, 7, 0x12, 0x34}),
         withCells(20, 2, {{0, 1, 1}, {1, 1, 2}, {2, 1, 3}, {3, 1, 4}}), 4},
    };
    for (const RleCase& c : cases) {
        Decoded d = rle(c);
        EXPECT_EQ(d.grid, c.grid) << c.name;
        EXPECT_EQ(d.consumed, c.consumed) << c.name;
    }
}

TEST(RunLength, EndlessRunsPastTheEdgeFinishAtTheEndOfTheFile) {
    std::string data;
    // Each item is 255 pixels of 1. Only the first 20 fit the bottom row, and x keeps growing far
    // past the width.
    for (int i = 0; i < 200000; ++i)
        data += bytes({0xFF, 1});  // x grows far past W
    for (int i = 0; i < 100000; ++i)
        data += bytes({0, 2, 0, 0});  // deltas that move nowhere
    Decoded d = decodeWith(20, 50, data, [](quendral::RunContext& r) { return readrle8(r); });
    EXPECT_EQ(d.grid, rowOf(20, 50, 49, 0, 20, 1));
    // No end mark is ever reached, so the decoder runs to the end of the data: 800000 bytes.
    EXPECT_EQ(d.consumed, static_cast<std::int64_t>(data.size()));
}

}  // namespace
}  // namespace quendral

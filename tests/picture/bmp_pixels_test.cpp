// The pixel decoders over pixel data built in memory.
#include "picture/bmp_pixels.h"

#include <gtest/gtest.h>

#include <vector>

#include "format/bitmap_layout.h"
#include "support/bmp_builder.h"

namespace quendral::picture {
namespace {

using testing::bytes;
using testing::makeGrid;
using testing::storedRows;
using Grid = std::vector<std::vector<int>>;

// The pixels as the grid file takes them: every cell 0 until a value is placed there, values
// outside the picture dropped; with the reader's notes, and how many pixels of each row it
// handed over were the file's own.
class GridSink : public PixelSink {
  public:
    // Starts every cell at 0, so any pixel the decoder never hands over reads as 0; the grid is
    // indexed [row][column] with row 0 at the top.
    GridSink(int width, int height) : grid(makeGrid(width, height, [](int, int) { return 0; })) {}

    // Records each call's whole count before any bounds check, so a call whose pixels all fall
    // outside the grid still adds one entry. Writes values[i] to column x + i of the given row and
    // drops those whose row or column lies outside the picture, which lets the run-length tests
    // send runs past the row end.
    platform::Status indices(int x, int row, std::span<std::uint16_t> values,
                             std::size_t whole) override {
        wholes.push_back(whole);
        for (std::size_t i = 0; i < values.size(); ++i) {
            const auto column = static_cast<std::size_t>(x) + i;
            if (row >= 0 && static_cast<std::size_t>(row) < grid.size() &&
                column < grid[static_cast<std::size_t>(row)].size()) {
                grid[static_cast<std::size_t>(row)][column] = values[i];
            }
        }
        return {};
    }
    // The indexed decoders tested here should never send 24-bit pixels, so any call fails the
    // test.
    platform::Status colours(int, std::span<const unsigned char>, std::size_t) override {
        ADD_FAILURE() << "24-bit pixels from indexed data";
        return {};
    }
    void note(std::string_view text) override { notes.emplace_back(text); }

    Grid grid;
    std::vector<std::size_t> wholes;
    std::vector<std::string> notes;
};

// What decoding a picture of width x height gave: the grid, how many bytes the decoder
// consumed, and what it said.
struct Decoded {
    Grid grid;
    std::int64_t consumed = 0;
    std::vector<std::string> notes;
    std::vector<std::size_t> wholes;
};

using Decoder = platform::Status (*)(PictureBytes&, const PictureInfo&, PixelSink&);

// Sets only width, height and bits, and fails the test if the decoder's status is not true. The
// consumed count is the read offset the decoder left in PictureBytes, so bytes it never looked at
// are not counted.
Decoded decodeWith(Decoder decoder, int bits, int width, int height, const std::string& data) {
    PictureInfo info;
    info.width = width;
    info.height = height;
    info.bits = bits;
    PictureBytes bytes(data);
    GridSink sink(width, height);
    EXPECT_TRUE(decoder(bytes, info, sink));
    return {sink.grid, bytes.offset(), sink.notes, sink.wholes};
}

// Uncompressed rows, read by readrows.
Decoded rows(int bits, int width, int height, const std::string& data) {
    return decodeWith(readrows, bits, width, height, data);
}

// The single note a decoder gives when its data ends before the picture is complete.
const std::vector<std::string> kNoted{std::string{kEndsEarly}};

// Rows are padded to a multiple of four bytes. For example, 24 bits at width 21 is 63 bytes,
// padded to 64; 4 bits at width 21 is 84 bits, rounded up to 11 bytes and padded to 12; 1 bit at
// width 33 is 5 bytes, padded to 8; 8 bits at width 500 is already 500.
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
            // The largest index at this depth (255, 15 or 1), so the pattern's values fit the bits
            // of each pixel.
            const int top = (1 << bits) - 1;
            Grid values = makeGrid(width, height,
                                   [top](int x, int y) { return (x * 7 + y * 3) % (top + 1); });
            Decoded d = rows(bits, width, height, storedRows(bits, width, values));
            EXPECT_EQ(d.grid, values) << bits << " bits, width " << width;
            // The decoder reads the padding of the last row as well, so consumption is exactly
            // padded length times height.
            EXPECT_EQ(d.consumed, paddedRowLength(bits, width) * height);
            EXPECT_TRUE(d.notes.empty());
        }
    }
}

TEST(UncompressedRows, PaddingAndUnusedBitsAreIgnored) {
    // 8 bits, width 21: each stored row is 24 bytes, the last 3 ignored.
    std::string eight;
    for (int row = 0; row < 2; ++row)
        eight += std::string(21, static_cast<char>(row + 1)) + "\xEE\xEE\xEE";
    // The first stored row, filled with 1, is the bottom row, so it lands in grid[1], and the
    // second row (2) lands in grid[0].
    EXPECT_EQ(rows(8, 21, 2, eight).grid, (Grid{std::vector<int>(21, 2), std::vector<int>(21, 1)}));

    // 4 bits, width 21: the low nibble of each row's 11th byte is never used.
    std::string four = bytes({0x5A}) + std::string(9, '\0') + bytes({0x3F, 0});
    // A 4-bit byte holds its high nibble first, so 0x5A gives 5 then 10. Byte 11, 0x3F, gives
    // column 20 the value 3 and drops the F, and the trailing 0 pads the row to 12 bytes.
    Grid fourGrid = rows(4, 21, 1, four).grid;
    EXPECT_EQ(fourGrid[0][0], 5);
    EXPECT_EQ(fourGrid[0][1], 10);
    EXPECT_EQ(fourGrid[0][20], 3);

    // 1 bit, width 20: 0x80 lights column 0 only; of the third byte only bits 7-4 count.
    Grid oneGrid = rows(1, 20, 1, bytes({0x80, 0x00, 0xAF, 0xFF})).grid;
    // 0xAF is 1010 1111: bits 7 to 4 light columns 16 and 18, and bits 3 to 0 would be columns 20
    // to 23, past the width.
    std::vector<int> expected(20, 0);
    expected[0] = 1;
    expected[16] = 1;
    expected[18] = 1;
    EXPECT_EQ(oneGrid[0], expected);
}

// The 30 bytes fill the bottom row (grid[2]) and columns 0 to 9 of the middle row, and nothing of
// the top row.
TEST(UncompressedRows, BottomRowComesFirstAndMissingRowsReadAsZero) {
    // Only the bottom row and half of the next are in the file.
    std::string data = std::string(20, '\x07') + std::string(10, '\x08');
    Decoded d = rows(8, 20, 3, data);
    EXPECT_EQ(d.grid[2], std::vector<int>(20, 7));
    std::vector<int> middle(20, 0);
    std::fill(middle.begin(), middle.begin() + 10, 8);
    EXPECT_EQ(d.grid[1], middle);
    EXPECT_EQ(d.grid[0], std::vector<int>(20, 0));
    // The row with no data still reaches the sink once, with whole 0, so there is one entry per
    // row.
    EXPECT_EQ(d.wholes, (std::vector<std::size_t>{20, 10, 0})) << "the file's own pixels";
    EXPECT_EQ(d.notes, kNoted) << "said once";
}

// Run-length data: the grid as (x, y, v) cells over a field of zeros.
struct Cell {
    int x, y, v;
};

// Cell y indexes the grid row directly, so y = height - 1 is the bottom row, where decoding
// begins.
Grid withCells(int width, int height, std::initializer_list<Cell> cells) {
    Grid g = makeGrid(width, height, [](int, int) { return 0; });
    for (const Cell& c : cells)
        g[static_cast<std::size_t>(c.y)][static_cast<std::size_t>(c.x)] = c.v;
    return g;
}

// Sets columns [from, to) of row y to v, on g if one is given, else on a fresh zero grid. Calls
// can therefore be nested to paint more than one row.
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
    // The read offset the decoder should end at, which shows where it stopped.
    std::int64_t consumed;
    bool endsEarly = false;  // the data stops before the picture is complete
};

// Pairs each run-length decoder with its matching bit depth.
Decoded rle(const RleCase& c) {
    return c.fourBit ? decodeWith(readrle4, 4, c.width, c.height, c.data)
                     : decodeWith(readrle8, 8, c.width, c.height, c.data);
}

// Items are a count and a value, or a 0 followed by 0 (end of line), 1 (end of picture), 2 (a
// delta of two bytes) or a larger count (an absolute run). Absolute runs are padded to an even
// number of bytes: 8-bit runs of 3 take 3 + 1 bytes, and 4-bit runs of 5 or 6 take 3 + 1. In the
// delta case, three pixels of 1 leave x at 3 on the bottom row; delta (2, 1) moves to x 5 one row
// up, grid row 1.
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
        {"data ending at W on the top row without an end mark is whole", false, 20, 1,
         bytes({0x14, 3}), rowOf(20, 1, 0, 0, 20, 3), 2},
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
         withCells(20, 2, {{0, 1, 6}, {1, 1, 6}, {2, 1, 6}}), 2, true},
        {"a count cut short places nothing", false, 20, 2, bytes({2, 6, 9}),
         withCells(20, 2, {{0, 1, 6}, {1, 1, 6}}), 3, true},
        {"a delta cut short moves nothing", false, 20, 2, bytes({0, 2, 5}), withCells(20, 2, {}), 3,
         true},
        {"an absolute run cut short keeps what it has", false, 20, 2, bytes({0, 5, 1, 2}),
         withCells(20, 2, {{0, 1, 1}, {1, 1, 2}}), 4, true},
        {"a 4-bit absolute run cut short keeps whole bytes", true, 20, 2, bytes({0, 7, 0x12, 0x34}),
         withCells(20, 2, {{0, 1, 1}, {1, 1, 2}, {2, 1, 3}, {3, 1, 4}}), 4, true},
    };
    // Each case is checked for its grid, where decoding stopped, and whether it gave the early-end
    // note.
    for (const RleCase& c : cases) {
        Decoded d = rle(c);
        EXPECT_EQ(d.grid, c.grid) << c.name;
        EXPECT_EQ(d.consumed, c.consumed) << c.name;
        EXPECT_EQ(d.notes, c.endsEarly ? kNoted : std::vector<std::string>{}) << c.name;
    }
}

// 200000 runs of 255 pixels push x to about 51 million on the bottom row, and only the first 20
// pixels are placed. The 100000 zero deltas never reach the top. The decoder must read all 800000
// bytes and then give the early-end note, because no end mark comes.
TEST(RunLength, EndlessRunsPastTheEdgeFinishAtTheEndOfTheFile) {
    std::string data;
    for (int i = 0; i < 200000; ++i)
        data += bytes({0xFF, 1});  // x grows far past W
    for (int i = 0; i < 100000; ++i)
        data += bytes({0, 2, 0, 0});  // deltas that move nowhere
    Decoded d = decodeWith(readrle8, 8, 20, 50, data);
    EXPECT_EQ(d.grid, rowOf(20, 50, 49, 0, 20, 1));
    EXPECT_EQ(d.consumed, static_cast<std::int64_t>(data.size()));
    EXPECT_EQ(d.notes, kNoted);
}

}  // namespace
}  // namespace quendral::picture

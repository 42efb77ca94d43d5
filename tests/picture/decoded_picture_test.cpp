// A picture's pixels kept in memory as its reader handed them over.
#include "picture/decoded_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "picture/bmp_pixels.h"
#include "support/bmp_builder.h"

namespace quendral::picture {
namespace {

using palette::Rgb;
using testing::bytes;

// Every call a reader makes of its sink, as text, in order. It then overwrites the values it
// was handed, as a sink may.
class CallLog : public PixelSink {
  public:
    // Logs the pixels before overwriting them with 0xEEEE. A second replay that still matches
    // therefore shows the stored copy was not the buffer the first sink changed.
    platform::Status indices(int x, int row, std::span<std::uint16_t> values,
                             std::size_t whole) override {
        std::string call = "indices at " + std::to_string(x) + ", " + std::to_string(row) +
                           ", whole " + std::to_string(whole) + ":";
        for (std::uint16_t& value : values) {
            call += " " + std::to_string(value);
            value = 0xEEEE;
        }
        calls.push_back(call);
        return {};
    }
    // The bytes are const here, so this log cannot change them.
    platform::Status colours(int row, std::span<const unsigned char> pixels,
                             std::size_t whole) override {
        std::string call =
            "colours of " + std::to_string(row) + ", whole " + std::to_string(whole) + ":";
        for (unsigned char byte : pixels)
            call += " " + std::to_string(byte);
        calls.push_back(call);
        return {};
    }
    // Notes go into the same log as the pixel calls, so their place in the order is compared too.
    void note(std::string_view text) override { calls.push_back("note " + std::string{text}); }

    std::vector<std::string> calls;
};

// Marks the picture true colour only at 24 bits and leaves the colour table at its defaults.
PictureInfo infoOf(int width, int height, int bits, Encoding encoding) {
    PictureInfo info;
    info.width = width;
    info.height = height;
    info.bits = bits;
    info.trueColour = bits == 24;
    info.encoding = encoding;
    return info;
}

// Uses the DecodedPicture itself as the sink and fails the test if reading does not succeed.
DecodedPicture decode(const PictureInfo& info, const std::string& data) {
    DecodedPicture decoded(info);
    PictureBytes bytes(data);
    EXPECT_TRUE(readPixels(bytes, info, decoded));
    return decoded;
}

TEST(DecodedPicture, ReplaysWhatTheReaderHandedOverHoweverTheSinkChangesIt) {
    struct Case {
        const char* name;
        PictureInfo info;
        std::string data;
    };
    // Each input ends early. The 8-bit data mixes runs, two deltas and an end of line before a
    // lone count byte. The 4-bit rows give a full 12-byte bottom row and one byte of the top. The
    // 24-bit rows give a full 60-byte bottom row and 16 bytes of the top.
    const Case cases[] = {
        {"8-bit run-length data cut short", infoOf(20, 2, 8, Encoding::runLength8),
         bytes({3, 6, 0, 2, 2, 0, 2, 7, 0, 0, 0, 2, 1, 0, 5, 9, 1})},
        {"4-bit rows cut short", infoOf(20, 2, 4, Encoding::rows),
         std::string(12, '\x12') + "\x34"},
        {"24-bit rows cut short", infoOf(20, 2, 24, Encoding::rows),
         std::string(60, '\x05') + std::string(16, '\x09')},
    };
    for (const Case& c : cases) {
        CallLog direct;
        PictureBytes bytes(c.data);
        ASSERT_TRUE(readPixels(bytes, c.info, direct)) << c.name;
        const DecodedPicture decoded = decode(c.info, c.data);
        CallLog first;
        CallLog second;
        ASSERT_TRUE(decoded.replay(first));
        ASSERT_TRUE(decoded.replay(second));
        EXPECT_EQ(first.calls, direct.calls) << c.name;
        EXPECT_EQ(second.calls, direct.calls) << c.name;
        // The stored notes hold the early-end note exactly once.
        EXPECT_EQ(decoded.notes(), std::vector<std::string>{std::string{kEndsEarly}}) << c.name;
    }
}

TEST(DecodedPicture, GridsHoldOnlyThePixelsTheFilePlaced) {
    const Rgb red{200, 0, 0};
    const Rgb green{0, 200, 0};
    const Rgb missing{1, 2, 3};
    // Marks cells the file never placed, unlike the 0s that an uncompressed row reads.
    const std::uint16_t none = kUnplaced;
    auto row = [](std::vector<std::uint16_t> start, std::uint16_t rest) {
        start.resize(20, rest);
        return start;
    };
    // The index grid is row-major from the top, so the top row comes first.
    auto join = [](std::vector<std::uint16_t> top, const std::vector<std::uint16_t>& bottom) {
        top.insert(top.end(), bottom.begin(), bottom.end());
        return top;
    };

    // Two pixels of entry 1, and one of index 5 past the table's two entries.
    PictureInfo sparse = infoOf(20, 2, 8, Encoding::runLength8);
    sparse.colourTable.entries[0] = red;
    sparse.colourTable.entries[1] = green;
    sparse.colourTable.size = 2;
    // Two pixels of 1 leave x at 2; delta (3, 0) moves to x 5, where one pixel of 5 is placed, and
    // 0, 1 ends the picture. This places three pixels, all on the bottom row, which starts at
    // index 20.
    const DecodedPicture runs = decode(sparse, bytes({2, 1, 0, 2, 3, 0, 1, 5, 0, 1}));
    EXPECT_EQ(runs.indexGrid(), join(row({}, none), row({1, 1, none, none, none, 5}, none)));
    // Index 5 lies past the table's two entries, so it gets the missing colour and is counted in
    // pastTable. The placed pixels count 3, and only the two index-1 pixels turn green.
    const DecodedPicture::Colours runColours = runs.colourGrid(missing);
    std::vector<Rgb> expected(40, missing);
    expected[20] = expected[21] = green;
    EXPECT_EQ(runColours.colours, expected);
    EXPECT_EQ(runColours.pixels, 3);
    EXPECT_EQ(runColours.pastTable, 1);

    // The top row ends after ten pixels: the zeros that fill it out are not the file's.
    const DecodedPicture shortRows =
        decode(infoOf(20, 2, 8, Encoding::rows), std::string(20, '\0') + std::string(10, '\1'));
    // The bottom row's 20 zeros were in the file, so they stay 0 and count among the 30 pixels.
    EXPECT_EQ(shortRows.indexGrid(),
              join(row(std::vector<std::uint16_t>(10, 1), none), row({}, 0)));
    EXPECT_EQ(shortRows.colourGrid(missing).pixels, 30);

    // 24-bit pixels carry their own colour, stored blue, green, red.
    const DecodedPicture colours =
        decode(infoOf(20, 2, 24, Encoding::rows),
               std::string(20, '\x01') + std::string(40, '\x02') + std::string(16, '\x03'));
    // The top row's 16 bytes hold 5 whole pixels, and the last byte is dropped, so 20 + 5 = 25
    // pixels are counted. Pixel x of the bottom row is bytes 3x to 3x + 2, with red last. For
    // example, pixel 6 is bytes 1, 1, 2, giving Rgb{2, 1, 1}.
    const DecodedPicture::Colours grid = colours.colourGrid(missing);
    std::vector<Rgb> colourRows(40, missing);
    std::fill(colourRows.begin(), colourRows.begin() + 5, Rgb{3, 3, 3});
    const std::string bottom = std::string(20, '\x01') + std::string(40, '\x02');
    for (std::size_t x = 0; x < 20; ++x) {
        colourRows[20 + x] = {static_cast<unsigned char>(bottom[3 * x + 2]),
                              static_cast<unsigned char>(bottom[3 * x + 1]),
                              static_cast<unsigned char>(bottom[3 * x])};
    }
    EXPECT_EQ(grid.colours, colourRows);
    EXPECT_EQ(grid.pixels, 25);
    EXPECT_EQ(grid.pastTable, 0);
}

}  // namespace
}  // namespace quendral::picture

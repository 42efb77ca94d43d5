// The header reader over pictures built in memory.
#include "picture/bmp_header.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "picture/bmp_pixels.h"
#include "picture/decoded_picture.h"
#include "support/bmp_builder.h"

namespace quendral::picture {
namespace {

using palette::Rgb;
using testing::Bmp;

// What a refused header tells the user, and how far its reading got.
struct Refused {
    // The message shown to the user, the window title, and the last header stage the reader got
    // through before refusing.
    std::string text;
    std::string title;
    HeaderStage passed = HeaderStage::none;
    // The defaulted equality lets one EXPECT_EQ compare all three fields at once.
    bool operator==(const Refused&) const = default;
};

// Googletest finds PrintTo by argument-dependent lookup and uses it in failure messages; the stage
// is printed as its integer value.
void PrintTo(const Refused& refused, std::ostream* out) {
    *out << '"' << refused.text << "\" titled \"" << refused.title << "\" after stage "
         << static_cast<int>(refused.passed);
}

// Wraps the file's bytes for the reader; withColourTable is passed through unchanged so the tests
// can run with and without reading the table.
Expected<BmpHeader, HeaderRefusal> headerOf(const std::string& file, bool withColourTable = true) {
    PictureBytes bytes(file);
    return readBmpHeader(bytes, withColourTable);
}

// The refusal of the picture's header; empty when the header was read.
Refused refusedWith(const std::string& file, bool withColourTable = true) {
    // A header that reads gives a default Refused with empty text and stage none, which fails any
    // comparison with an expected refusal and so shows the unexpected success.
    auto header = headerOf(file, withColourTable);
    if (header) return {};
    const Refusal refusal = quendral::refusalOf(header.error().failure);
    return {refusal.text, refusal.title, header.error().passed};
}

// A picture of the given size with the standard palette, whose other fields the tests then change
// one at a time.
Bmp sized(std::int32_t width, std::int32_t height) {
    Bmp bmp;
    bmp.width = width;
    bmp.height = height;
    return bmp.standardPalette();
}

// The cases fix the order of the checks: width above 500, height above 500, width below 20, height
// below 20, then the two area limits. For example, 10 x 600 fails on height, not width, and 600 x
// 10 fails on width. The area refusals use the title "Error" and end without a full stop, unlike
// the four side limits.
TEST(HeaderLimits, RefusalsComeInOrderWithTheirExactTextsAndTitles) {
    const std::string wide = "BMP width is greater than 500.  Conversion aborted.";
    const std::string tall = "BMP height is greater than 500.  Conversion aborted.";
    const std::string narrow = "BMP width is less than 20.  Conversion aborted.";
    const std::string low = "BMP height is less than 20.  Conversion aborted.";
    struct Case {
        std::int32_t width, height;
        std::string text;
        std::string title;
    };
    const Case cases[] = {
        {600, 10, wide, "Error!"},  // the width test comes first
        {501, 20, wide, "Error!"},
        {10, 600, tall, "Error!"},  // upper height before lower width
        {20, 70000, tall, "Error!"},
        {19, 60, narrow, "Error!"},
        {-20, 60, narrow, "Error!"},
        {60, 19, low, "Error!"},
        {60, -64, low, "Error!"},  // stored top row first
        {128, 256, "BMP image area is greater than 32,767.  Conversion aborted", "Error"},
        {27, 37, "BMP image area is less than 1000.  Conversion aborted", "Error"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(refusedWith(sized(c.width, c.height).bytes()),
                  (Refused{c.text, c.title, HeaderStage::infoSize}))
            << c.width << " x " << c.height;
    }
}

// 20 x 50 is the smallest area, 1000; 151 x 217 is the largest, 32767; 500 x 65 is the widest,
// with area 32500.
TEST(HeaderLimits, BoundaryAreasAreAccepted) {
    for (auto [width, height] : {std::pair{20, 50}, std::pair{151, 217}, std::pair{500, 65}}) {
        auto header = headerOf(sized(width, height).bytes());
        ASSERT_TRUE(header) << width << " x " << height;
        EXPECT_EQ(header->info.width, width);
        EXPECT_EQ(header->info.height, height);
    }
}

// A 32-bit picture would be refused for its depth, but its width of 600 is refused first, at the
// infoSize stage.
TEST(HeaderLimits, LimitsAreCheckedBeforeTheUnsupportedDepth) {
    Bmp big = sized(600, 50);
    big.bits = 32;
    EXPECT_EQ(refusedWith(big.bytes()),
              (Refused{std::string{kWidthAbove}, "Error!", HeaderStage::infoSize}));
}

// A file that is not a bitmap, or ends before its pixel data begins, is refused in the same
// words whether or not the run reads the colour table.
TEST(HeaderChecks, BrokenFilesAreRefusedAfterTheStagesTheyPassed) {
    // A colours-used count of -1 cannot size a table, and 0x40000000 names a table far past the
    // end of the file.
    Bmp negativeColours = sized(100, 50);
    negativeColours.coloursUsed = -1;
    Bmp hugeColours = sized(100, 50);
    hugeColours.coloursUsed = 0x40000000;
    // Resizing the palette to 100 bytes cuts the 256-entry table short while keeping the header.
    Bmp shortPalette = sized(100, 50);
    shortPalette.palette.resize(100);
    std::string lower = sized(100, 50).bytes();
    lower[0] = 'b';
    lower[1] = 'm';
    // A 124-byte header cut off at 100 bytes ends inside the header itself, after the size checks.
    Bmp v5 = sized(100, 50);
    v5.headerSize = 124;

    struct Case {
        std::string name;
        std::string bytes;
        HeaderStage passed;
    };
    // A file refused before its file header is read reports stage none. A 30-byte file ends after
    // the info header's size field at offsets 14 to 17, so it reports infoSize. The remaining
    // failures come after the size checks and report limits.
    const Case cases[] = {
        {"empty file", "", HeaderStage::none},
        {"lower-case signature", lower, HeaderStage::none},
        {"ends inside the file header", "BM\x10", HeaderStage::none},
        {"ends inside the info header", sized(100, 50).bytes().substr(0, 30),
         HeaderStage::infoSize},
        {"ends inside the colour table", shortPalette.bytes(), HeaderStage::limits},
        {"ends inside a 124-byte header", v5.bytes().substr(0, 100), HeaderStage::limits},
        {"negative colours used", negativeColours.bytes(), HeaderStage::limits},
        {"colours used past the end", hugeColours.bytes(), HeaderStage::limits},
    };
    for (const Case& c : cases) {
        // The same words and stage are expected whether or not the colour table is requested.
        for (const bool table : {true, false}) {
            EXPECT_EQ(refusedWith(c.bytes, table),
                      (Refused{"Not a valid Bitmap file.", "Error!", c.passed}))
                << c.name << (table ? ", with" : ", without") << " the colour table";
        }
    }
}

// Run-length data of either kind for values (x + y) % 16: each row an absolute run of its
// first 4 pixels, then encoded runs of 2 pixels.
std::string runLength(int width, int height, bool fourBit) {
    // Each row opens with an absolute run: escape 0, then count 4, then four pixels, packed two to
    // a byte at 4 bits. Two packed bytes and four plain bytes are both even, so no pad byte
    // follows. Escape 0, 0 ends each row and 0, 1 ends the picture.
    std::string out;
    for (int y = 0; y < height; ++y) {
        const int row = height - 1 - y;  // stored bottom row first
        auto v = [row](int x) { return static_cast<char>((x + row) % 16); };
        if (fourBit) {
            out += {'\0', '\4', static_cast<char>(v(0) << 4 | v(1)),
                    static_cast<char>(v(2) << 4 | v(3))};
        } else {
            out += {'\0', '\4', v(0), v(1), v(2), v(3)};
        }
        // Each encoded run has count 2 and one byte. At 4 bits that byte carries pixels x and x +
        // 1; at 8 bits it repeats one value for both pixels. A width of 40 is covered by 4 pixels
        // plus 18 runs of 2.
        for (int x = 4; x < width; x += 2)
            out += {'\2', fourBit ? static_cast<char>(v(x) << 4 | v(x + 1)) : v(x)};
        out += {'\0', '\0'};
    }
    return out + std::string{'\0', '\1'};
}

// The pixels of a picture whose header was read, as its reader hands them over.
std::optional<DecodedPicture> decodedPicture(const std::string& file) {
    PictureBytes bytes(file);
    auto header = readBmpHeader(bytes, true);
    if (!header) return std::nullopt;
    DecodedPicture decoded(header->info);
    EXPECT_TRUE(readPixels(bytes, header->info, decoded));
    return decoded;
}

// Each header size is given the same depth and compression. A form that is accepted must decode
// exactly like a 40-byte picture built the same way, and an unsupported one must be refused with a
// message telling the painter how to save instead.
TEST(HeaderForms, EveryFormReadsAsTheFortyByteFormOrIsRefusedInAPaintersWords) {
    const std::string save = ": save the picture as a 256-colour or 24-bit Windows BMP";
    const std::string aborted = ".  Conversion aborted.";
    auto depth = [&](int bits) {
        return "BMP with " + std::to_string(bits) + " bits per pixel is not supported" + save +
               " without transparency" + aborted;
    };
    // The two forms paint programs write by default say which programs those are.
    const std::string masksBy =
        " (colour masks, which ImageMagick writes for a picture with "
        "transparency and GIMP for 16- and 32-bit exports)";
    const std::string gimpBy = " (GIMP 2.10's RGB565 and RGBA exports)";
    auto compression = [&](int kind) {
        return "BMP compression " + std::to_string(kind) + (kind == 3 ? masksBy : "") +
               " is not supported" + save +
               ", uncompressed or run-length encoded, without colour masks" + aborted;
    };
    auto form = [&](int bytes) {
        return "BMP info header of " + std::to_string(bytes) + " bytes" +
               (bytes == 56 ? gimpBy : "") + " is not supported" + save + aborted;
    };
    // The full text is written out once here, so a change in how the helper lambdas put a message
    // together cannot go unnoticed.
    EXPECT_EQ(form(56),
              "BMP info header of 56 bytes (GIMP 2.10's RGB565 and RGBA exports) is not "
              "supported: save the picture as a 256-colour or 24-bit Windows BMP.  Conversion "
              "aborted.");
    // An empty refusal means the picture must decode like the 40-byte one. Header sizes the reader
    // does not know are refused as soon as the size is read, at infoSize; all other refusals come
    // at limits.
    struct Case {
        std::int32_t headerSize;
        std::int16_t bits;
        std::int32_t compression;
        std::string refusal;  // empty: reads as the 40-byte form does
        HeaderStage passed = HeaderStage::limits;
    };
    const std::vector<Case> cases = {
        {12, 1, 0, ""},
        {12, 4, 0, ""},
        {12, 8, 0, ""},
        {12, 24, 0, ""},
        {12, 32, 0, depth(32)},
        {40, 16, 0, depth(16)},
        {40, 2, 0, depth(2)},
        {40, 8, 3, compression(3)},
        {40, 32, 3, compression(3)},
        {56, 8, 0, form(56), HeaderStage::infoSize},
        {64, 8, 0, form(64), HeaderStage::infoSize},
        {16, 8, 0, form(16), HeaderStage::infoSize},
    };
    std::vector<Case> all = cases;
    // Each of the 40-, 108- and 124-byte forms gets every supported depth uncompressed, 8-bit
    // run-length (compression 1) and 4-bit run-length (compression 2). Each also gets a depth and
    // three compressions that must be refused.
    for (std::int32_t size : {40, 108, 124}) {
        for (std::int16_t bits : {1, 4, 8, 24})
            all.push_back({size, bits, 0, ""});
        all.push_back({size, 8, 1, ""});
        all.push_back({size, 4, 2, ""});
        all.push_back({size, 32, 0, depth(32)});
        all.push_back({size, 16, 3, compression(3)});
        all.push_back({size, 24, 4, compression(4)});  // JPEG inside
        all.push_back({size, 24, 5, compression(5)});  // PNG inside
    }
    const int width = 40;
    const int height = 30;
    auto picture = [&](std::int32_t headerSize, std::int16_t bits, std::int32_t kind) {
        Bmp bmp = sized(width, height);
        bmp.headerSize = headerSize;
        bmp.bits = bits;
        bmp.compression = kind;
        // A 12-byte header has no colours-used field, so it gets the standard palette in place of
        // the 3-entry table filled with 0x11 bytes.
        bmp.coloursUsed = headerSize == 12 ? 0 : 3;  // the table ends after 3 entries
        bmp.palette = std::string(static_cast<std::size_t>(bmp.coloursUsed) * 4, '\x11');
        if (headerSize == 12) bmp.standardPalette();
        if (kind == 1 || kind == 2) {
            bmp.pixels = runLength(width, height, kind == 2);
        } else if (bits == 1 || bits == 4 || bits == 8 || bits == 24) {
            // 24-bit pixels step through three greys by (x + y) % 3. Indexed pixels are (x + y)
            // mod 2^bits, at most 256 values: for example, 0 and 1 at 1 bit and 0 to 15 at 4 bits.
            // Other depths get four zero bytes a pixel.
            bmp.pixels = testing::storedRows(
                bits, width, testing::makeGrid(width, height, [bits](int x, int y) {
                    return bits == 24 ? 0x0A0A0A * ((x + y) % 3)
                                      : (x + y) % (1 << std::min(8, +bits));
                }));
        } else {
            bmp.pixels.assign(static_cast<std::size_t>(width * height * 4), '\0');
        }
        return bmp.bytes();
    };
    // The same colour goes to both colourGrid calls so the two grids are built alike.
    const Rgb missing{1, 2, 3};
    for (const Case& c : all) {
        SCOPED_TRACE(std::to_string(c.headerSize) + "-byte header, " + std::to_string(c.bits) +
                     " bits, compression " + std::to_string(c.compression));
        const std::string file = picture(c.headerSize, c.bits, c.compression);
        if (!c.refusal.empty()) {
            EXPECT_EQ(refusedWith(file), (Refused{c.refusal, "Error!", c.passed}));
            continue;
        }
        const std::optional<DecodedPicture> read = decodedPicture(file);
        ASSERT_TRUE(read) << refusedWith(file).text;
        // The reference is built with the same depth and compression under a 40-byte header.
        const std::optional<DecodedPicture> reference =
            decodedPicture(picture(40, c.bits, c.compression));
        ASSERT_TRUE(reference);
        const PictureInfo& info = read->info();
        EXPECT_EQ(info.width, width);
        EXPECT_EQ(info.height, height);
        EXPECT_EQ(info.bits, reference->info().bits);
        EXPECT_EQ(info.trueColour, c.bits == 24);
        EXPECT_EQ(info.encoding, reference->info().encoding);
        EXPECT_EQ(read->indexGrid(), reference->indexGrid());
        // A form that is accepted must decode without adding any notes.
        EXPECT_TRUE(read->notes().empty());
        if (c.bits == 24) {
            EXPECT_EQ(read->colourGrid(missing).colours, reference->colourGrid(missing).colours);
        } else {
            // Index 1 appears at x + y = 1, so finding it shows the indices were actually read and
            // not left all zero.
            const std::vector<std::uint16_t> indices = read->indexGrid();
            EXPECT_NE(std::find(indices.begin(), indices.end(), 1), indices.end())
                << "index 1 was read";
        }
    }
}

// The pixel offset follows from the headers and the table, with the offset stored in the file set
// to 9999 and never used. For example, 14 + 40 + 256 x 4 = 1078, and 20 colours used give 54 + 80
// = 134. A 12-byte header with 3-byte entries gives 26 + 768 = 794, and a 108-byte one gives 122 +
// 1024 = 1146.
TEST(HeaderStages, PixelDataStartsWhereTheColourTableEnds) {
    struct Case {
        std::int32_t headerSize;
        std::int16_t bits;
        std::int32_t coloursUsed;
        std::int64_t offset;
    };
    const Case cases[] = {
        {40, 8, 0, 1078},  {40, 8, 20, 134},  {40, 24, 0, 54},   {40, 24, 2, 62},
        {40, 4, 0, 118},   {40, 1, 0, 62},    {12, 8, 0, 794},   {12, 24, 0, 26},
        {12, 4, 0, 74},    {12, 1, 0, 32},    {108, 8, 0, 1146}, {108, 24, 2, 130},
        {124, 8, 0, 1162}, {124, 8, 20, 218}, {124, 4, 0, 202},
    };
    for (const Case& c : cases) {
        Bmp bmp = sized(100, 50);
        bmp.headerSize = c.headerSize;
        bmp.bits = c.bits;
        bmp.coloursUsed = c.coloursUsed;
        bmp.pixelOffset = 9999;  // never consulted
        bmp.palette.clear();
        // Padding with 100000 zero bytes keeps the end of the file away from every offset tested.
        const std::string file = bmp.bytes() + std::string(100000, '\0');
        for (const bool table : {true, false}) {
            PictureBytes bytes(file);
            auto header = readBmpHeader(bytes, table);
            ASSERT_TRUE(header);
            EXPECT_EQ(header->pixelData, c.offset)
                << c.headerSize << "-byte header, " << c.bits << " bits, colours used "
                << c.coloursUsed << (table ? ", with" : ", without") << " the colour table";
            // With or without the table, the reader must leave its position exactly at the start
            // of the pixel data.
            EXPECT_EQ(bytes.offset(), c.offset) << "the bytes are left at the pixel data";
        }
    }
    // A 16-bit picture, which has no colour table either, is refused once its size is known.
    Bmp sixteen = sized(100, 50);
    sixteen.bits = 16;
    sixteen.palette.clear();
    EXPECT_EQ(refusedWith(sixteen.bytes() + std::string(100000, '\0')).passed, HeaderStage::limits);
}

// A 12-byte header has no compression field, so the picture reads as plain rows, and its 16-bit
// sizes are read unsigned.
TEST(HeaderStages, TwelveByteHeaderHasNoCompressionAndUnsignedSizes) {
    Bmp bmp = sized(100, 50);
    bmp.headerSize = 12;
    bmp.standardPalette();  // where a 40-byte header has its compression
    auto header = headerOf(bmp.bytes());
    ASSERT_TRUE(header);
    EXPECT_EQ(header->info.width, 100);
    EXPECT_EQ(header->info.height, 50);
    EXPECT_EQ(header->info.bits, 8);
    EXPECT_EQ(header->info.encoding, Encoding::rows);

    Bmp wide = sized(100, 50);
    wide.headerSize = 12;
    wide.width = 65000;  // stored as 16 bits: read back unsigned, not negative
    EXPECT_EQ(refusedWith(wide.bytes()),
              (Refused{std::string{kWidthAbove}, "Error!", HeaderStage::infoSize}));
}

// The entries that indices can reach: as many as colours used names, or else as many as the
// bits can index, at most 256; 3 bytes each after a 12-byte header, 4 after the others.
TEST(HeaderColourTable, EntriesAreReadAsFarAsIndicesReach) {
    struct Case {
        std::int32_t headerSize;
        std::int16_t bits;
        std::int32_t coloursUsed;
        bool withColourTable;
        int entries;
    };
    // The cases cover the rules above: 16 entries at 4 bits, 2 at 1 bit, 20 when colours used
    // names 20, and 256 when it names 300. A 24-bit picture reads 0 entries, as does any picture
    // read without its table.
    const Case cases[] = {
        {40, 8, 0, true, 256},   {12, 4, 0, true, 16}, {124, 1, 0, true, 2}, {40, 8, 20, true, 20},
        {40, 8, 300, true, 256}, {40, 24, 0, true, 0}, {40, 8, 0, false, 0},
    };
    // Red is 3 x i mod 256 and blue is i, so all 256 entries a table can hold differ from one
    // another.
    auto stored = [](int i) {
        return Rgb{static_cast<unsigned char>(3 * i), static_cast<unsigned char>(2 * i),
                   static_cast<unsigned char>(i)};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.headerSize) + "-byte header, " + std::to_string(c.bits) +
                     " bits, colours used " + std::to_string(c.coloursUsed));
        Bmp bmp = sized(100, 50);
        bmp.headerSize = c.headerSize;
        bmp.bits = c.bits;
        bmp.coloursUsed = c.coloursUsed;
        bmp.palette.clear();
        // Writing 300 entries makes the file itself longer than any table, so each entry count
        // checked comes from the reader's own limit.
        for (int i = 0; i < 300; ++i) {
            const Rgb colour = stored(i);
            bmp.palette += {static_cast<char>(colour.blue), static_cast<char>(colour.green),
                            static_cast<char>(colour.red)};
            if (c.headerSize != 12) bmp.palette += '\0';
        }
        auto header = headerOf(bmp.bytes(), c.withColourTable);
        ASSERT_TRUE(header);
        const ColourTable& table = header->info.colourTable;
        ASSERT_EQ(table.size, c.entries);
        for (int i = 0; i < table.size; ++i)
            ASSERT_EQ(table.entries[static_cast<std::size_t>(i)], stored(i)) << "entry " << i;
    }
}

}  // namespace
}  // namespace quendral::picture

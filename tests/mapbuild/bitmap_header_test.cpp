/*
 * Tests the BMP header stage of a run. It covers the order in which width, height and area limits
 * refuse a picture, the exact refusal texts and titles, and refusal of truncated or malformed
 * headers. It checks that 12-, 108- and 124-byte headers give the same map as the 40-byte form, or
 * a refusal in the painter's words. Whole runs go through RunFixture::makemap. The stage tests
 * call checkSignature, readInfoSize, readInfoHeader, checkLimits and readExtended in that order on
 * the fixture's context, since each stage reads on from where the previous one left the file
 * position.
 */
#include "mapbuild/bitmap_header.h"

#include <gtest/gtest.h>

#include "support/bmp_builder.h"
#include "support/run_fixture.h"

namespace quendral {
namespace {

using testing::Bmp;
using testing::RunFixture;
using testing::Shown;

// Runs the picture and gives back the one message it showed.
Shown refusalOf(const std::string& bytes) {
    // A refusal must leave the window hidden, show exactly one message and create no file beside
    // the picture. With no message an empty Shown is returned, so the caller's comparison fails
    // instead of reading past the end.
    RunFixture f;
    f.picture(bytes);
    EXPECT_EQ(f.makemap(), RunResult::refused);
    EXPECT_FALSE(f.host.visible);
    EXPECT_EQ(f.directory.names(), std::vector<std::string>{"isle.bmp"}) << "no grid file, no map";
    EXPECT_EQ(f.host.messages.size(), 1u);
    return f.host.messages.empty() ? Shown{} : f.host.messages.front();
}

// Every picture starts from the standard palette, so only the fields a test changes differ from a
// picture that converts.
Bmp sized(std::int32_t width, std::int32_t height) {
    Bmp bmp;
    bmp.width = width;
    bmp.height = height;
    return bmp.standardPalette();
}

TEST(HeaderChecks, RefusalsComeInOrderWithTheirTitles) {
    struct Case {
        std::int32_t width, height;
        std::string_view text;
        std::string_view title;
    };
    // Each case breaks the first rule it meets. 600 x 10 also has a height below the limit, but
    // the width refusal wins. 10 x 600 has a width below the limit, yet the height refusal wins.
    // Areas: 128 x 256 = 32768 is above, and 27 x 37 = 999 is below. Only the area refusals use
    // the title without "!".
    const Case cases[] = {
        {600, 10, kWidthAbove, "Error!"},  // the width test comes first
        {501, 20, kWidthAbove, "Error!"},
        {10, 600, kHeightAbove, "Error!"},  // upper height before lower width
        {20, 70000, kHeightAbove, "Error!"},
        {19, 60, kWidthBelow, "Error!"},
        {-20, 60, kWidthBelow, "Error!"},
        {60, 19, kHeightBelow, "Error!"},
        {60, -64, kHeightBelow, "Error!"},  // stored top row first
        {128, 256, kAreaAbove, "Error"},    // area 32768
        {27, 37, kAreaBelow, "Error"},      // area 999
    };
    for (const Case& c : cases) {
        EXPECT_EQ(refusalOf(sized(c.width, c.height).bytes()),
                  (Shown{std::string{c.text}, std::string{c.title}}))
            << c.width << " x " << c.height;
    }
}

TEST(HeaderChecks, TextsAreExact) {
    EXPECT_EQ(kWidthAbove, "BMP width is greater than 500.  Conversion aborted.");
    EXPECT_EQ(kAreaAbove, "BMP image area is greater than 32,767.  Conversion aborted");
    EXPECT_EQ(kAreaBelow, "BMP image area is less than 1000.  Conversion aborted");
}

TEST(HeaderChecks, BoundaryAreasAreAccepted) {
    // The three sizes sit on the limits and must all convert. 20 x 50 gives area 1000. 151 x 217
    // gives 32767. 500 x 65 has width exactly 500 and area 32500.
    for (auto [width, height] : {std::pair{20, 50}, std::pair{151, 217}, std::pair{500, 65}}) {
        RunFixture f;
        Bmp bmp = sized(width, height);
        // Each row is rounded up to a multiple of 4 bytes. Example: width 151 takes (151 + 3) / 4
        // * 4 = 152 bytes per row, times 217 rows.
        bmp.pixels.assign(static_cast<std::size_t>(4 * ((width + 3) / 4) * height), '\x03');
        f.picture(bmp.bytes());
        EXPECT_EQ(f.makemap(), RunResult::done) << width << " x " << height;
        EXPECT_TRUE(f.host.messages.empty());
    }
}

// Every damaged file here gets the same not-valid text with title "Error!". The limit texts are
// never reached, because the header is refused before its sizes are checked.
TEST(HeaderChecks, BrokenAndUnsupportedFilesAreRefusedClearly) {
    Bmp negativeColours = sized(100, 50);
    negativeColours.coloursUsed = -1;
    Bmp hugeColours = sized(100, 50);
    hugeColours.coloursUsed = 0x40000000;
    Bmp shortPalette = sized(100, 50);
    shortPalette.palette.resize(100);
    Bmp lowercase = sized(100, 50);
    std::string lower = lowercase.bytes();
    // Only the two signature bytes change, so a refusal shows that the signature check tells case
    // apart.
    lower[0] = 'b';
    lower[1] = 'm';
    Bmp v5 = sized(100, 50);
    v5.headerSize = 124;

    struct Case {
        std::string name;
        std::string bytes;
        std::string text;
    };
    const std::string notValid{kNotValidBitmap};
    const Case cases[] = {
        {"empty file", "", notValid},
        {"lower-case signature", lower, notValid},
        {"ends inside the file header", "BM\x10", notValid},
        {"ends inside the info header", sized(100, 50).bytes().substr(0, 30), notValid},
        {"ends inside the colour table", shortPalette.bytes(), notValid},
        {"ends inside a 124-byte header", v5.bytes().substr(0, 100), notValid},
        {"negative colours used", negativeColours.bytes(), notValid},
        {"colours used past the end", hugeColours.bytes(), notValid},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(refusalOf(c.bytes), (Shown{c.text, "Error!"})) << c.name;
    }
}

// Run-length data of either kind for values (x + y) % 16: each row an absolute run of its
// first 4 pixels, then encoded runs of 2 pixels.
std::string runLength(int width, int height, bool fourBit) {
    // Each row is an escape 0,4 with an absolute run of 4 pixels, then runs of count 2, then the
    // end-of-line pair 0,0. The end-of-bitmap pair 0,1 closes the data. In 4-bit data two pixels
    // share a byte, high nibble first, so each encoded run alternates v(x) and v(x+1). In 8-bit
    // data both pixels get v(x). Example: the first row stored is row height - 1. With height 30
    // that is row 29, so v(0) = 29 % 16 = 13.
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
        for (int x = 4; x < width; x += 2)
            out += {'\2', fourBit ? static_cast<char>(v(x) << 4 | v(x + 1)) : v(x)};
        out += {'\0', '\0'};
    }
    return out + std::string{'\0', '\1'};
}

TEST(HeaderForms, EveryFormReadsAsTheFortyByteFormOrIsRefusedInAPaintersWords) {
    // The refusal texts are built from shared parts, and only compression 3 and the 56-byte form
    // add a note naming the programs.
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
    // One fully spelled-out text pins the builders, so a slip in a shared part cannot hide behind
    // both sides being built the same way.
    EXPECT_EQ(form(56),
              "BMP info header of 56 bytes (GIMP 2.10's RGB565 and RGBA exports) is not "
              "supported: save the picture as a 256-colour or 24-bit Windows BMP.  Conversion "
              "aborted.");
    struct Case {
        std::int32_t headerSize;
        std::int16_t bits;
        std::int32_t compression;
        std::string refusal;  // empty: converts to the 40-byte form's map
    };
    // Empty refusal means the picture must convert. The 12-byte form takes depths 1, 4, 8 and 24
    // but not 32. Depths 16 and 2 are refused by depth, compression 3 by compression, and the 56-,
    // 64- and 16-byte forms by header size.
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
        {56, 8, 0, form(56)},
        {64, 8, 0, form(64)},
        {16, 8, 0, form(16)},
    };
    // The 40-, 108- and 124-byte forms each get the same set of cases. Four depths convert
    // uncompressed, 8-bit with compression 1 and 4-bit with compression 2 convert as run-length
    // data, and 32 bits or compression 3, 4 and 5 are refused.
    std::vector<Case> all = cases;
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
        // The 12-byte form gets no colours-used count. Its palette is replaced by the standard one
        // on the next lines.
        bmp.coloursUsed = headerSize == 12 ? 0 : 3;  // the table ends after 3 entries
        bmp.palette = std::string(static_cast<std::size_t>(bmp.coloursUsed) * 4, '\x11');
        if (headerSize == 12) bmp.standardPalette();
        if (kind == 1 || kind == 2) {
            bmp.pixels = runLength(width, height, kind == 2);
        } else if (bits == 1 || bits == 4 || bits == 8 || bits == 24) {
            // 24-bit greys take no random numbers, so their maps can be compared too.
            bmp.pixels = testing::storedRows(
                bits, width, testing::makeGrid(width, height, [bits](int x, int y) {
                    // 24-bit pixels are one of three greys: 0x0A0A0A times 0, 1 or 2. Indexed
                    // depths take (x + y) mod 2^bits, capped at 8 bits, so 1-bit pictures
                    // alternate 0 and 1. The unary plus turns the 16-bit depth into an int for
                    // std::min.
                    return bits == 24 ? 0x0A0A0A * ((x + y) % 3)
                                      : (x + y) % (1 << std::min(8, +bits));
                }));
        } else {
            // Depths outside the list get zero bytes, 4 per pixel. Every case that reaches this
            // branch expects a refusal.
            bmp.pixels.assign(static_cast<std::size_t>(width * height * 4), '\0');
        }
        return bmp.bytes();
    };
    for (const Case& c : all) {
        SCOPED_TRACE(std::to_string(c.headerSize) + "-byte header, " + std::to_string(c.bits) +
                     " bits, compression " + std::to_string(c.compression));
        RunFixture f;
        f.picture(picture(c.headerSize, c.bits, c.compression));
        const RunResult outcome = f.makemap();
        if (!c.refusal.empty()) {
            EXPECT_EQ(outcome, RunResult::refused);
            EXPECT_EQ(f.host.messages, (std::vector<Shown>{{c.refusal, "Error!"}}));
            continue;
        }
        ASSERT_EQ(outcome, RunResult::done)
            << (f.host.messages.empty() ? "" : f.host.messages[0].text);
        // The reference run uses the same depth and compression with a 40-byte header, so the two
        // maps can differ only through how the header was read.
        RunFixture reference;
        reference.picture(picture(40, c.bits, c.compression));
        ASSERT_EQ(reference.makemap(), RunResult::done);
        EXPECT_EQ(f.map(), reference.map());
        // For indexed and run-length pictures, pixel value 1 appears in the data, so the map must
        // hold the byte that index gives.
        if (c.bits != 24) {
            EXPECT_NE(f.map().find('\x09'), std::string::npos) << "index 1, jungle, was read";
        }
    }
}

// A 32-bit picture that is also too wide is refused for its width, so the limits run before the
// depth check.
TEST(HeaderChecks, LimitsAreCheckedBeforeTheUnsupportedDepth) {
    Bmp big = sized(600, 50);
    big.bits = 32;
    EXPECT_EQ(refusalOf(big.bytes()).text, kWidthAbove);
}

// No picture is written. The message joins the full path with the system's reason, and the folder
// stays empty.
TEST(HeaderChecks, VanishedPictureNamesTheFileAndReason) {
    RunFixture f;
    f.filename = "gone.bmp";
    EXPECT_EQ(f.makemap(), RunResult::refused);
    ASSERT_EQ(f.host.messages.size(), 1u);
    EXPECT_EQ(f.host.messages[0].text,
              "Could not open " + f.directory.file("gone.bmp") + ": No such file or directory.");
    EXPECT_EQ(f.host.messages[0].title, "Error!");
    EXPECT_TRUE(f.directory.names().empty()) << "the picture must not be created";
}

// Where the header stages leave the read position (0-based file offset).
std::int64_t pixelDataOffset(const Bmp& bmp) {
    RunFixture f;
    f.picture(bmp.bytes() + std::string(100000, '\0'));
    EXPECT_TRUE(f.openPicture());
    BitmapHeader header;
    EXPECT_TRUE(checkSignature(f.context));
    EXPECT_TRUE(readInfoSize(f.context, header));
    EXPECT_TRUE(readInfoHeader(f.context, header));
    EXPECT_TRUE(checkLimits(f.context, header));
    EXPECT_TRUE(readExtended(f.context, header));
    return f.context.picture.offset();
}

TEST(HeaderStages, PixelDataStartsWhereTheColourTableEnds) {
    struct Case {
        std::int32_t headerSize;
        std::int16_t bits;
        std::int32_t coloursUsed;
        std::int64_t offset;
    };
    // Expected offsets count 14 file-header bytes, then the info header, then the colour table.
    // Colours used 0 at 8 bits or fewer means a full table of 2^bits entries: 14 + 40 + 256 * 4 =
    // 1078. Twenty colours give 54 + 80 = 134. A 24-bit picture with 2 colours still gets a table:
    // 54 + 8 = 62. The 12-byte form's entries take 3 bytes each: 14 + 12 + 256 * 3 = 794, and 26 +
    // 2 * 3 = 32 at 1 bit.
    const Case cases[] = {
        {40, 8, 0, 1078},  {40, 8, 20, 134},  {40, 24, 0, 54},   {40, 24, 2, 62},
        {40, 4, 0, 118},   {40, 1, 0, 62},    {40, 16, 0, 54},   {12, 8, 0, 794},
        {12, 24, 0, 26},   {12, 4, 0, 74},    {12, 1, 0, 32},    {108, 8, 0, 1146},
        {108, 24, 2, 130}, {124, 8, 0, 1162}, {124, 8, 20, 218}, {124, 4, 0, 202},
    };
    for (const Case& c : cases) {
        Bmp bmp = sized(100, 50);
        bmp.headerSize = c.headerSize;
        bmp.bits = c.bits;
        bmp.coloursUsed = c.coloursUsed;
        bmp.pixelOffset = 9999;  // never consulted
        bmp.palette.clear();
        EXPECT_EQ(pixelDataOffset(bmp), c.offset) << c.headerSize << "-byte header, " << c.bits
                                                  << " bits, colours used " << c.coloursUsed;
    }
}

TEST(HeaderStages, TwelveByteHeaderHasNoCompressionAndUnsignedSizes) {
    RunFixture f;
    Bmp bmp = sized(100, 50);
    bmp.headerSize = 12;
    bmp.standardPalette();
    f.picture(bmp.bytes());
    ASSERT_TRUE(f.openPicture());
    BitmapHeader header;
    ASSERT_TRUE(checkSignature(f.context) && readInfoSize(f.context, header) &&
                readInfoHeader(f.context, header));
    // Width reaches the run's state already after readInfoHeader, while height is checked only
    // after checkLimits and readExtended have run.
    EXPECT_EQ(header.width, 100);
    EXPECT_EQ(f.context.state.pictureWidth, 100);
    ASSERT_TRUE(checkLimits(f.context, header) && readExtended(f.context, header));
    EXPECT_EQ(f.context.state.pictureHeight, 50);
    EXPECT_EQ(header.compression, 0);

    Bmp wide = sized(100, 50);
    wide.headerSize = 12;
    wide.width = 65000;  // stored as 16 bits: read back unsigned, not negative
    // Read as signed, the 16-bit width 65000 would be negative and refused as too narrow. The
    // width-above text shows it is read unsigned.
    EXPECT_EQ(refusalOf(wide.bytes()).text, kWidthAbove);
}

}  // namespace
}  // namespace quendral

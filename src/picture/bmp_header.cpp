#include "picture/bmp_header.h"

#include <algorithm>
#include <string>

#include "format/byte_fields.h"

namespace quendral::picture {
namespace {

constexpr std::int64_t kInfoHeaderAt = 14;  // just after the file header

// What to do about a picture the reader cannot take, in a painter's words.
constexpr std::string_view kSaveAs = ": save the picture as a 256-colour or 24-bit Windows BMP";
constexpr std::string_view kAborted = ".  Conversion aborted.";

// Which paint programs write the forms the reader refuses most often, for painters who never
// chose a form: they know the program, not the format.
constexpr std::string_view kColourMasksBy =
    " (colour masks, which ImageMagick writes for a picture with transparency and GIMP for "
    "16- and 32-bit exports)";
constexpr std::string_view kFiftySixBytesBy = " (GIMP 2.10's RGB565 and RGBA exports)";

// A negative height is a picture stored top row first, which the height refusal alone does
// not tell a painter.
constexpr std::string_view kStoredTopDown =
    "The picture is stored top down (its height is negative).  Open it in a paint program and "
    "save it again as a BMP: GIMP, MS Paint and ImageMagick store it bottom up, as QUENDRAL "
    "reads it.";

// The fields of the info header as the file holds them, while they are read.
struct InfoHeader {
    std::int16_t size = 0;        // low half of the size field
    std::uint32_t sizeField = 0;  // the whole size field
    std::string bytes;            // its first bytes, 12 or 40
    std::int64_t colourTableAt = 0;
    std::int16_t bitCount = 0;
    std::uint16_t compression = 0;  // low 16 bits of the field; 0 without one
    std::int32_t coloursUsed = 0;
};

Failure refusal(std::string text, std::string_view title = kErrorTitle) {
    return Refusal{std::move(text), std::string{title}};
}

Failure notValid() {
    return refusal(std::string{kNotValidBitmap});
}

// The note on who writes an info header of this size, or nothing.
std::string_view headerWrittenBy(std::uint32_t headerSize) {
    return headerSize == 56 ? kFiftySixBytesBy : std::string_view{};
}

// The note on who writes a picture of this compression, or nothing.
std::string_view compressionWrittenBy(std::uint16_t compression) {
    return compression == 3 ? kColourMasksBy : std::string_view{};
}

// Exactly `count` bytes at `offset`, or why not.
Expected<std::string, Failure> readExactly(PictureBytes& bytes, std::size_t count,
                                           std::int64_t offset) {
    auto read = bytes.readAt(offset, count);
    if (!read) return Unexpected{Failure{read.error()}};
    if (read->size() < count) return Unexpected{notValid()};
    return *read;
}

std::int32_t field32(const std::string& bytes, std::size_t at) {
    return *readInt32(std::string_view{bytes}.substr(at, 4));
}

std::int16_t field16(const std::string& bytes, std::size_t at) {
    return readInt16(std::string_view{bytes}.substr(at, 2));
}

std::int32_t unsigned16(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(field16(bytes, at));
}

// Entries of 4 bytes after a 40-byte header, of 3 after a 12-byte one.
std::int64_t colourTableBytes(std::int16_t bitCount, std::int64_t entrySize) {
    switch (bitCount) {
        case 1:
            return 2 * entrySize;
        case 4:
            return 16 * entrySize;
        case 8:
            return 256 * entrySize;
        default:
            return 0;
    }
}

// The 108- and 124-byte forms, whose first 40 bytes are the 40-byte form.
bool longForm(const InfoHeader& header) {
    return header.sizeField == 108 || header.sizeField == 124;
}

bool hasCompression(const InfoHeader& header) {
    return header.sizeField == 40 || longForm(header);
}

using Stage = Expected<void, Failure>;

Stage checkSignature(PictureBytes& bytes) {
    auto head = bytes.readAt(0, 14);
    if (!head) return Unexpected{Failure{head.error()}};
    if (head->size() < 2 || (*head)[0] != 'B' || (*head)[1] != 'M') return Unexpected{notValid()};
    return {};
}

Stage readInfoSize(PictureBytes& bytes, InfoHeader& header) {
    auto size = readExactly(bytes, 4, kInfoHeaderAt);
    if (!size) return Unexpected{size.error()};
    header.size = field16(*size, 0);
    header.sizeField = static_cast<std::uint32_t>(field32(*size, 0));
    return {};
}

// The size and bit count; skips the colour table the bit count implies. The 108- and 124-byte
// headers that today's paint programs write begin with the 40-byte form and are read as it.
Stage readInfoHeader(PictureBytes& bytes, InfoHeader& header, PictureInfo& info) {
    if (header.size != 12 && header.size != 40 && !longForm(header)) {
        return Unexpected{refusal("BMP info header of " + std::to_string(header.sizeField) +
                                  " bytes" + std::string{headerWrittenBy(header.sizeField)} +
                                  " is not supported" + std::string{kSaveAs} +
                                  std::string{kAborted})};
    }
    auto read = readExactly(bytes, header.size == 12 ? 12 : 40, kInfoHeaderAt);
    if (!read) return Unexpected{read.error()};
    header.bytes = *read;
    std::int64_t tableBytes = 0;
    if (header.size == 12) {
        info.width = unsigned16(header.bytes, 4);
        info.height = unsigned16(header.bytes, 6);
        header.bitCount = field16(header.bytes, 10);
        header.colourTableAt = kInfoHeaderAt + 12;
        tableBytes = colourTableBytes(header.bitCount, 3);
    } else {
        info.width = field32(header.bytes, 4);
        info.height = field32(header.bytes, 8);
        header.bitCount = field16(header.bytes, 14);
        header.colourTableAt = kInfoHeaderAt + (longForm(header) ? header.sizeField : 40);
        tableBytes = colourTableBytes(header.bitCount, 4);
    }
    // Skipped, not read: whether the file holds it all is checked once the pixel data's
    // start is known, since colours used may replace this skip.
    bytes.seek(header.colourTableAt + tableBytes);
    return {};
}

Stage checkLimits(const PictureInfo& info) {
    const std::int64_t width = info.width;
    const std::int64_t height = info.height;
    if (width > kMaxSide) return Unexpected{refusal(std::string{kWidthAbove})};
    if (height > kMaxSide) return Unexpected{refusal(std::string{kHeightAbove})};
    if (width < kMinSide) return Unexpected{refusal(std::string{kWidthBelow})};
    if (height < 0) {
        return Unexpected{Failure{Refusal{std::string{kHeightBelow}, std::string{kErrorTitle},
                                          std::string{kStoredTopDown}}}};
    }
    if (height < kMinSide) return Unexpected{refusal(std::string{kHeightBelow})};
    if (width * height > kMaxArea) return Unexpected{refusal(std::string{kAreaAbove}, kAreaTitle)};
    if (width * height < kMinArea) return Unexpected{refusal(std::string{kAreaBelow}, kAreaTitle)};
    return {};
}

// Compression and colours used of a 40-byte (or longer) header; leaves the offset at the
// pixel data.
Stage readExtended(PictureBytes& bytes, InfoHeader& header) {
    if (hasCompression(header)) {
        header.compression = static_cast<std::uint16_t>(field16(header.bytes, 16));
        header.coloursUsed = field32(header.bytes, 32);
        if (header.coloursUsed < 0) return Unexpected{notValid()};
        if (header.coloursUsed != 0) {
            bytes.seek(header.colourTableAt + 4 * std::int64_t{header.coloursUsed});
        }
    }
    // A file that ends inside its colour table has no pixel data to speak of.
    if (bytes.offset() > bytes.length()) return Unexpected{notValid()};
    return {};
}

// The entries pixel indices can reach: those colours used names, or else as many as the bit
// count can index; never more than 256.
Stage readColourTable(PictureBytes& bytes, const InfoHeader& header, ColourTable& table) {
    const std::int64_t entrySize = header.size == 12 ? 3 : 4;
    const std::int64_t indexable = colourTableBytes(header.bitCount, entrySize) / entrySize;
    const std::int64_t entries =
        std::min<std::int64_t>(header.coloursUsed != 0 ? header.coloursUsed : indexable, 256);
    const std::int64_t pixelData = bytes.offset();
    auto read = bytes.readAt(header.colourTableAt, static_cast<std::size_t>(entries * entrySize));
    if (!read) return Unexpected{Failure{read.error()}};
    bytes.seek(pixelData);
    table.size = static_cast<int>(read->size() / static_cast<std::size_t>(entrySize));
    for (std::size_t i = 0; i < static_cast<std::size_t>(table.size); ++i) {
        const auto* entry = reinterpret_cast<const unsigned char*>(read->data()) +
                            i * static_cast<std::size_t>(entrySize);
        table.entries[i] = {entry[2], entry[1], entry[0]};  // stored blue, green, red
    }
    return {};
}

// The encoding, chosen by compression first and bit count second.
Stage chooseEncoding(const InfoHeader& header, PictureInfo& info) {
    switch (header.compression) {
        case 0:
            break;
        case 1:
            info.encoding = Encoding::runLength8;
            info.bits = 8;
            return {};
        case 2:
            info.encoding = Encoding::runLength4;
            info.bits = 4;
            return {};
        default:
            return Unexpected{refusal("BMP compression " + std::to_string(header.compression) +
                                      std::string{compressionWrittenBy(header.compression)} +
                                      " is not supported" + std::string{kSaveAs} +
                                      ", uncompressed or run-length encoded, without colour masks" +
                                      std::string{kAborted})};
    }
    switch (header.bitCount) {
        case 24:
        case 8:
        case 4:
        case 1:
            info.encoding = Encoding::rows;
            info.bits = header.bitCount;
            info.trueColour = header.bitCount == 24;
            return {};
        default:
            return Unexpected{refusal("BMP with " + std::to_string(header.bitCount) +
                                      " bits per pixel is not supported" + std::string{kSaveAs} +
                                      " without transparency" + std::string{kAborted})};
    }
}

}  // namespace

Expected<BmpHeader, HeaderRefusal> readBmpHeader(PictureBytes& bytes, bool withColourTable) {
    BmpHeader out;
    InfoHeader header;
    HeaderStage passed = HeaderStage::none;
    auto fail = [&](const Stage& stage) {
        return Unexpected{HeaderRefusal{stage.error(), passed}};
    };
    if (auto s = checkSignature(bytes); !s) return fail(s);
    if (auto s = readInfoSize(bytes, header); !s) return fail(s);
    passed = HeaderStage::infoSize;
    if (auto s = readInfoHeader(bytes, header, out.info); !s) return fail(s);
    if (auto s = checkLimits(out.info); !s) return fail(s);
    passed = HeaderStage::limits;
    if (auto s = readExtended(bytes, header); !s) return fail(s);
    if (withColourTable) {
        if (auto s = readColourTable(bytes, header, out.info.colourTable); !s) return fail(s);
    }
    if (auto s = chooseEncoding(header, out.info); !s) return fail(s);
    out.pixelData = bytes.offset();
    return out;
}

}  // namespace quendral::picture

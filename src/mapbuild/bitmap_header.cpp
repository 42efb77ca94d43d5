#include "mapbuild/bitmap_header.h"

#include <algorithm>

#include "format/byte_fields.h"

namespace quendral {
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

// The note on who writes an info header of this size, or nothing.
std::string_view headerWrittenBy(std::uint32_t headerSize) {
    return headerSize == 56 ? kFiftySixBytesBy : std::string_view{};
}

// The note on who writes a picture of this compression, or nothing.
std::string_view compressionWrittenBy(std::uint16_t compression) {
    return compression == 3 ? kColourMasksBy : std::string_view{};
}

Unexpected<Refusal> refuse(std::string_view text, std::string_view title = kErrorTitle) {
    return Unexpected{Refusal{std::string{text}, std::string{title}}};
}

Unexpected<Refusal> notValid() {
    return refuse(kNotValidBitmap);
}

// Reads exactly `count` bytes at 1-based `position`, or says why it could not.
Expected<std::string, Refusal> readExactly(RunContext& run, std::size_t count,
                                           std::int64_t offset) {
    auto bytes = run.picture.readAt(offset, count);
    if (!bytes) return Unexpected{fileRefusal(bytes.error())};
    if (bytes->size() < count) return notValid();
    return *bytes;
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
bool longForm(const BitmapHeader& header) {
    return header.headerSizeField == 108 || header.headerSizeField == 124;
}

bool hasCompression(const BitmapHeader& header) {
    return header.headerSizeField == 40 || longForm(header);
}

// The entries pixel indices can reach, for a run that values pixels by colour: those colours
// used names, or else as many as the bit count can index; never more than 256.
Check readColourTable(RunContext& run, const BitmapHeader& header) {
    const std::int64_t entrySize = header.headerSize == 12 ? 3 : 4;
    const std::int64_t indexable = colourTableBytes(header.bitCount, entrySize) / entrySize;
    const std::int64_t entries =
        std::min<std::int64_t>(header.coloursUsed != 0 ? header.coloursUsed : indexable, 256);
    const std::int64_t pixelData = run.picture.offset();
    auto bytes =
        run.picture.readAt(header.colourTableAt, static_cast<std::size_t>(entries * entrySize));
    if (!bytes) return Unexpected{fileRefusal(bytes.error())};
    run.picture.seek(pixelData);
    ColourTable& table = run.state.colourTable;
    table.size = static_cast<int>(bytes->size() / static_cast<std::size_t>(entrySize));
    for (std::size_t i = 0; i < static_cast<std::size_t>(table.size); ++i) {
        const auto* entry = reinterpret_cast<const unsigned char*>(bytes->data()) +
                            i * static_cast<std::size_t>(entrySize);
        table.entries[i] = {entry[2], entry[1], entry[0]};  // stored blue, green, red
    }
    return {};
}

}  // namespace

Check checkSignature(RunContext& run) {
    auto bytes = run.picture.readAt(0, 14);
    if (!bytes) return Unexpected{fileRefusal(bytes.error())};
    if (bytes->size() < 2 || (*bytes)[0] != 'B' || (*bytes)[1] != 'M') return notValid();
    return {};
}

Check readInfoSize(RunContext& run, BitmapHeader& header) {
    auto bytes = readExactly(run, 4, kInfoHeaderAt);
    if (!bytes) return Unexpected{bytes.error()};
    header.headerSize = field16(*bytes, 0);
    header.headerSizeField = static_cast<std::uint32_t>(field32(*bytes, 0));
    return {};
}

Check readInfoHeader(RunContext& run, BitmapHeader& header) {
    if (header.headerSize != 12 && header.headerSize != 40 && !longForm(header)) {
        return refuse("BMP info header of " + std::to_string(header.headerSizeField) + " bytes" +
                      std::string{headerWrittenBy(header.headerSizeField)} + " is not supported" +
                      std::string{kSaveAs} + std::string{kAborted});
    }
    const std::size_t read = header.headerSize == 12 ? 12 : 40;
    auto bytes = readExactly(run, read, kInfoHeaderAt);
    if (!bytes) return Unexpected{bytes.error()};
    header.infoHeader = *bytes;
    std::int64_t tableBytes = 0;
    if (header.headerSize == 12) {
        header.width = unsigned16(*bytes, 4);
        header.height = unsigned16(*bytes, 6);
        header.bitCount = field16(*bytes, 10);
        header.colourTableAt = kInfoHeaderAt + 12;
        tableBytes = colourTableBytes(header.bitCount, 3);
    } else {
        header.width = field32(*bytes, 4);
        header.height = field32(*bytes, 8);
        header.bitCount = field16(*bytes, 14);
        header.colourTableAt = kInfoHeaderAt + (longForm(header) ? header.headerSizeField : 40);
        tableBytes = colourTableBytes(header.bitCount, 4);
    }
    run.state.pictureWidth = header.width;
    // Skipped, not read: whether the file holds it all is checked once the pixel data's
    // start is known, since colours used may replace this skip.
    run.picture.seek(header.colourTableAt + tableBytes);
    return {};
}

Check checkLimits(RunContext& run, const BitmapHeader& header) {
    const std::int64_t width = header.width;
    const std::int64_t height = header.height;
    if (width > kMaxSide) return refuse(kWidthAbove);
    if (height > kMaxSide) return refuse(kHeightAbove);
    if (width < kMinSide) return refuse(kWidthBelow);
    if (height < kMinSide) return refuse(kHeightBelow);
    if (width * height > kMaxArea) return refuse(kAreaAbove, kAreaTitle);
    if (width * height < kMinArea) return refuse(kAreaBelow, kAreaTitle);
    run.state.pictureHeight = static_cast<std::int32_t>(height);
    return {};
}

Check readExtended(RunContext& run, BitmapHeader& header) {
    header.compression = 0;
    if (hasCompression(header)) {
        header.compression = static_cast<std::uint16_t>(field16(header.infoHeader, 16));
        header.coloursUsed = field32(header.infoHeader, 32);
        if (header.coloursUsed < 0) return notValid();
        if (header.coloursUsed != 0) {
            run.picture.seek(header.colourTableAt + 4 * std::int64_t{header.coloursUsed});
        }
    }
    // A file that ends inside its colour table has no pixel data to speak of.
    if (run.picture.offset() > run.picture.length()) return notValid();
    if (run.values != PixelValues::indices) return readColourTable(run, header);
    return {};
}

Expected<Decoder, Refusal> chooseDecoder(const BitmapHeader& header) {
    switch (header.compression) {
        case 0:
            break;
        case 1:
            return Decoder::rle8;
        case 2:
            return Decoder::rle4;
        default:
            return refuse("BMP compression " + std::to_string(header.compression) +
                          std::string{compressionWrittenBy(header.compression)} +
                          " is not supported" + std::string{kSaveAs} +
                          ", uncompressed or run-length encoded, without colour masks" +
                          std::string{kAborted});
    }
    switch (header.bitCount) {
        case 24:
            return Decoder::rows24;
        case 8:
            return Decoder::rows8;
        case 4:
            return Decoder::rows4;
        case 1:
            return Decoder::rows1;
        default:
            return refuse("BMP with " + std::to_string(header.bitCount) +
                          " bits per pixel is not supported" + std::string{kSaveAs} +
                          " without transparency" + std::string{kAborted});
    }
}

}  // namespace quendral

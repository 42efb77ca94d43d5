#include "mapbuild/bitmap_header.h"

#include <algorithm>

#include "format/byte_fields.h"

namespace quendral {
namespace {

constexpr std::int64_t kInfoHeaderAt = 14;  // just after the file header

// What to do about a picture the reader cannot take, in a painter's words.
constexpr std::string_view kSaveAs = ": save the picture as a 256-colour or 24-bit Windows BMP";
constexpr std::string_view kAborted = ".  Conversion aborted.";

Unexpected<Refusal> refuse(std::string_view text, std::string_view title = kErrorTitle) {
    return Unexpected{Refusal{std::string{text}, std::string{title}}};
}

Unexpected<Refusal> notvalid() {
    return refuse(kNotValidBitmap);
}

// Reads exactly `count` bytes at 1-based `position`, or says why it could not.
Expected<std::string, Refusal> readExactly(RunContext& run, std::size_t count, std::int64_t offset) {
    auto bytes = run.picture.readAt(offset, count);
    if (!bytes) return Unexpected{fileRefusal(bytes.error())};
    if (bytes->size() < count) return notvalid();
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
std::int64_t colourtablebytes(std::int16_t bitcount, std::int64_t entrysize) {
    switch (bitcount) {
        case 1:
            return 2 * entrysize;
        case 4:
            return 16 * entrysize;
        case 8:
            return 256 * entrysize;
        default:
            return 0;
    }
}

// The 108- and 124-byte forms, whose first 40 bytes are the 40-byte form.
bool longform(const BitmapHeader& header) {
    return header.headersizefield == 108 || header.headersizefield == 124;
}

bool hascompression(const BitmapHeader& header) {
    return header.headersizefield == 40 || longform(header);
}

// The entries pixel indices can reach, for a run that values pixels by colour: those colours
// used names, or else as many as the bit count can index; never more than 256.
Check readColourTable(RunContext& run, const BitmapHeader& header) {
    const std::int64_t entrysize = header.headersize == 12 ? 3 : 4;
    const std::int64_t indexable = colourtablebytes(header.bitcount, entrysize) / entrysize;
    const std::int64_t entries =
        std::min<std::int64_t>(header.coloursused != 0 ? header.coloursused : indexable, 256);
    const std::int64_t pixelData = run.picture.offset();
    auto bytes = run.picture.readAt(header.colourtableat, static_cast<std::size_t>(entries * entrysize));
    if (!bytes) return Unexpected{fileRefusal(bytes.error())};
    run.picture.seek(pixelData);
    ColourTable& table = run.state.colourTable;
    table.size = static_cast<int>(bytes->size() / static_cast<std::size_t>(entrysize));
    for (std::size_t i = 0; i < static_cast<std::size_t>(table.size); ++i) {
        const auto* entry = reinterpret_cast<const unsigned char*>(bytes->data()) +
                            i * static_cast<std::size_t>(entrysize);
        table.entries[i] = {entry[2], entry[1], entry[0]};  // stored blue, green, red
    }
    return {};
}

}  // namespace

Check checksignature(RunContext& run) {
    auto bytes = run.picture.readAt(0, 14);
    if (!bytes) return Unexpected{fileRefusal(bytes.error())};
    if (bytes->size() < 2 || (*bytes)[0] != 'B' || (*bytes)[1] != 'M') return notvalid();
    return {};
}

Check readinfosize(RunContext& run, BitmapHeader& header) {
    auto bytes = readExactly(run, 4, kInfoHeaderAt);
    if (!bytes) return Unexpected{bytes.error()};
    header.headersize = field16(*bytes, 0);
    header.headersizefield = static_cast<std::uint32_t>(field32(*bytes, 0));
    return {};
}

Check readinfoheader(RunContext& run, BitmapHeader& header) {
    if (header.headersize != 12 && header.headersize != 40 && !longform(header)) {
        return refuse("BMP info header of " + std::to_string(header.headersizefield) +
                      " bytes is not supported" + std::string{kSaveAs} + std::string{kAborted});
    }
    const std::size_t read = header.headersize == 12 ? 12 : 40;
    auto bytes = readExactly(run, read, kInfoHeaderAt);
    if (!bytes) return Unexpected{bytes.error()};
    header.infoheader = *bytes;
    std::int64_t tablebytes = 0;
    if (header.headersize == 12) {
        header.width = unsigned16(*bytes, 4);
        header.height = unsigned16(*bytes, 6);
        header.bitcount = field16(*bytes, 10);
        header.colourtableat = kInfoHeaderAt + 12;
        tablebytes = colourtablebytes(header.bitcount, 3);
    } else {
        header.width = field32(*bytes, 4);
        header.height = field32(*bytes, 8);
        header.bitcount = field16(*bytes, 14);
        header.colourtableat = kInfoHeaderAt + (longform(header) ? header.headersizefield : 40);
        tablebytes = colourtablebytes(header.bitcount, 4);
    }
    run.state.pictureWidth = header.width;
    // Skipped, not read: whether the file holds it all is checked once the pixel data's
    // start is known, since colours used may replace this skip.
    run.picture.seek(header.colourtableat + tablebytes);
    return {};
}

Check checklimits(RunContext& run, const BitmapHeader& header) {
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

Check readextended(RunContext& run, BitmapHeader& header) {
    header.compression = 0;
    if (hascompression(header)) {
        header.compression = static_cast<std::uint16_t>(field16(header.infoheader, 16));
        header.coloursused = field32(header.infoheader, 32);
        if (header.coloursused < 0) return notvalid();
        if (header.coloursused != 0) {
            run.picture.seek(header.colourtableat + 4 * std::int64_t{header.coloursused});
        }
    }
    // A file that ends inside its colour table has no pixel data to speak of.
    if (run.picture.offset() > run.picture.length()) return notvalid();
    if (run.values != PixelValues::indices) return readColourTable(run, header);
    return {};
}

Expected<Decoder, Refusal> choosedecoder(const BitmapHeader& header) {
    switch (header.compression) {
        case 0:
            break;
        case 1:
            return Decoder::rle8;
        case 2:
            return Decoder::rle4;
        default:
            return refuse("BMP compression " + std::to_string(header.compression) +
                          " is not supported" + std::string{kSaveAs} +
                          ", uncompressed or run-length encoded, without colour masks" +
                          std::string{kAborted});
    }
    switch (header.bitcount) {
        case 24:
            return Decoder::rows24;
        case 8:
            return Decoder::rows8;
        case 4:
            return Decoder::rows4;
        case 1:
            return Decoder::rows1;
        default:
            return refuse("BMP with " + std::to_string(header.bitcount) +
                          " bits per pixel is not supported" + std::string{kSaveAs} +
                          " without transparency" + std::string{kAborted});
    }
}

}  // namespace quendral

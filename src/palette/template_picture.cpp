/*
 * Writes template pictures as 8-bit BMP files. parseSize turns text such as 50x80 into a checked
 * PictureSize. templatePicture lays down the 14-byte file header, the 40-byte info header, a
 * 256-entry colour table from indexColour, and then the index rows.
 */
#include "palette/template_picture.h"

#include <charconv>

#include "format/bitmap_layout.h"
#include "format/byte_fields.h"
#include "format/picture_limits.h"
#include "palette/terrain_colours.h"

namespace quendral::palette {
namespace {

constexpr int kFileHeaderBytes = 14;
constexpr int kInfoHeaderBytes = 40;
constexpr int kColours = 256;
constexpr int kPixelsPerMetre = 2835;  // 72 dots per inch

// The whole text as a decimal number, or -1.
int number(std::string_view text) {
    int value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A leading space or trailing text fails the parse or leaves end short, giving -1. A minus
    // sign gives a negative value, which parseSize rejects too.
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return -1;
    return value;
}

std::string limitsViolated(PictureSize s) {
    const auto side = [](int v) { return v >= kMinSide && v <= kMaxSide; };
    if (!side(s.width) || !side(s.height)) {
        return "each side must be " + std::to_string(kMinSide) + " to " + std::to_string(kMaxSide) +
               " pixels";
    }
    const int area = s.width * s.height;
    if (area < kMinArea || area > kMaxArea) {
        return "the area must be 1000 to 32,767 pixels, and " + std::to_string(s.width) + " x " +
               std::to_string(s.height) + " is " + std::to_string(area);
    }
    return {};
}

std::string colourTable() {
    std::string table;
    for (int i = 0; i < kColours; ++i) {
        const Rgb c = indexColour(i);
        table +=
            {static_cast<char>(c.blue), static_cast<char>(c.green), static_cast<char>(c.red), '\0'};
    }
    return table;
}

}  // namespace

Expected<PictureSize, std::string> parseSize(std::string_view text) {
    // With no x both sides are -1; '50x' gives a height of -1, since number rejects the empty
    // text.
    const auto x = text.find_first_of("xX");
    const PictureSize size = x == std::string_view::npos ? PictureSize{-1, -1}
                                                         : PictureSize{number(text.substr(0, x)),
                                                                       number(text.substr(x + 1))};
    if (size.width < 0 || size.height < 0) {
        // Built up in steps: "'" + std::string trips GCC 12's -Wrestrict in optimised builds.
        std::string message = "'";
        message += text;
        message += "' is not a size such as 50x80";
        return Unexpected{message};
    }
    if (std::string why = limitsViolated(size); !why.empty()) {
        return Unexpected{"a " + std::string{text} + " picture cannot become a map: " + why};
    }
    return size;
}

std::string templatePicture(PictureSize size) {
    // Every pixel holds index 0.
    return templatePicture(size,
                           std::string(static_cast<std::size_t>(size.width) * size.height, '\0'));
}

std::string templatePicture(PictureSize size, std::string_view indices) {
    // Rows are padded to four bytes: width 50 gives 52-byte rows, so an 80-row picture has 4160
    // pixel bytes.
    const int pixelBytes = static_cast<int>(paddedRowLength(8, size.width)) * size.height;
    // Pixels start after both headers and the table: 14 + 40 + 1024 = 1078.
    const int offset = kFileHeaderBytes + kInfoHeaderBytes + 4 * kColours;
    std::string out =
        "BM" + writeInt32(offset + pixelBytes) + writeInt16(0) + writeInt16(0) + writeInt32(offset);
    // A positive height marks rows stored bottom first, and compression 0 means plain indices. The
    // two final zeros let the colour counts default to the full table.
    out += writeInt32(kInfoHeaderBytes) + writeInt32(size.width) + writeInt32(size.height) +
           writeInt16(1) + writeInt16(8) + writeInt32(0) + writeInt32(pixelBytes) +
           writeInt32(kPixelsPerMetre) + writeInt32(kPixelsPerMetre) + writeInt32(0) +
           writeInt32(0);
    out += colourTable();
    // The file keeps its rows bottom first, each padded to a multiple of four bytes.
    const auto width = static_cast<std::size_t>(size.width);
    const std::size_t padding =
        static_cast<std::size_t>(static_cast<int>(paddedRowLength(8, size.width))) - width;
    for (int y = size.height - 1; y >= 0; --y) {
        // indices holds width bytes per row, top row first, so its last row is written first.
        out += indices.substr(static_cast<std::size_t>(y) * width, width);
        out.append(padding, '\0');
    }
    return out;
}

}  // namespace quendral::palette

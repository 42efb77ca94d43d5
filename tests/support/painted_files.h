/*
 * Decodes the BMP pictures in the QUENDRAL_PAINTED folder into a PaintedFile holding the size, bit
 * depth, colour table, each pixel's index and colour with the top row first, and a count of each
 * index. readPainted takes every header field through littleEndian at fixed offsets and assumes
 * bottom-up rows. paintedFile gives the raw bytes of the same file.
 */
#pragma once

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "palette/rgb.h"

// The paintings in tests/data/painted, read by a decoder of the test's own: uncompressed 4-, 8-
// and 24-bit pictures with any info header, which is all those files hold.
namespace quendral::testing {

struct PaintedFile {
    int width = 0;
    int height = 0;
    int bits = 0;
    std::vector<palette::Rgb> table;
    std::vector<int> indices;           // indexed pictures: each pixel's index, top row first
    std::vector<palette::Rgb> colours;  // each pixel's colour, top row first
    // How many pixels hold each index. It stays all zero for 24-bit pictures.
    std::array<std::int64_t, 256> indexCounts{};
};

inline std::string paintedPath(const std::string& name) {
    return std::string{QUENDRAL_PAINTED} + "/" + name;
}

// The file's bytes as they lie on disk.
inline std::string paintedFile(const std::string& name) {
    std::ifstream in(paintedPath(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Builds the value from its last byte down to its first: the bytes 0x36 0x04 with size 2 give
// 0x0436, which is 1078.
inline std::uint32_t littleEndian(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

inline PaintedFile readPainted(const std::string& name) {
    std::ifstream in(paintedPath(name), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    PaintedFile file;
    // The info header starts at 14, after the file header. The width is at 18, the height at 22,
    // the bit count at 28 and the number of colours used at 46.
    const std::uint32_t headerSize = littleEndian(bytes, 14, 4);
    file.width = static_cast<int>(littleEndian(bytes, 18, 4));
    file.height = static_cast<int>(littleEndian(bytes, 22, 4));
    file.bits = static_cast<int>(littleEndian(bytes, 28, 2));
    const std::uint32_t used = littleEndian(bytes, 46, 4);
    // A count of zero means a full table: 16 entries at 4 bits, 256 at 8 bits, and none at 24
    // bits.
    const std::size_t entries = used != 0 ? used : file.bits <= 8 ? 1u << file.bits : 0;
    for (std::size_t i = 0; i < entries; ++i) {
        // The table follows the info header at 4 bytes per entry, stored blue, green, red, then a
        // spare byte, so the bytes are read back in reverse.
        const std::size_t at = 14 + headerSize + 4 * i;
        file.table.push_back({static_cast<unsigned char>(bytes[at + 2]),
                              static_cast<unsigned char>(bytes[at + 1]),
                              static_cast<unsigned char>(bytes[at])});
    }
    const std::size_t start = littleEndian(bytes, 10, 4);
    // Each row is padded to a multiple of 4 bytes. Width 5 at 4 bits is 20 bits, and (20 + 31) /
    // 32 * 4 gives 4 bytes. At 24 bits it is 120 bits, which gives 16 bytes.
    const std::size_t rowBytes = (static_cast<std::size_t>(file.width * file.bits) + 31) / 32 * 4;
    for (int y = 0; y < file.height; ++y) {
        // Rows are stored bottom-up, so picture row y comes from stored row height - 1 - y.
        const std::size_t row = start + rowBytes * static_cast<std::size_t>(file.height - 1 - y);
        for (int x = 0; x < file.width; ++x) {
            const auto column = static_cast<std::size_t>(x);
            if (file.bits == 24) {
                const std::size_t at = row + 3 * column;
                file.colours.push_back({static_cast<unsigned char>(bytes[at + 2]),
                                        static_cast<unsigned char>(bytes[at + 1]),
                                        static_cast<unsigned char>(bytes[at])});
                continue;
            }
            // For 4 bits, column 5 lies in byte 5 * 4 / 8 = 2 of the row.
            const auto byte = static_cast<unsigned char>(bytes[row + column * file.bits / 8]);
            // At 4 bits, even columns take the high nibble and odd columns the low one.
            const int index = file.bits == 8 ? byte : x % 2 == 0 ? byte >> 4 : byte & 0x0F;
            file.indices.push_back(index);
            ++file.indexCounts[static_cast<std::size_t>(index)];
            // An index past the end of the table gets a default Rgb.
            file.colours.push_back(static_cast<std::size_t>(index) < file.table.size()
                                       ? file.table[static_cast<std::size_t>(index)]
                                       : palette::Rgb{});
        }
    }
    return file;
}

}  // namespace quendral::testing

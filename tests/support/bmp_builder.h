#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "format/byte_fields.h"

namespace quendral::testing {

// A bitmap made in the test, field by field.
struct Bmp {
    std::int32_t headerSize = 40;
    std::int32_t width = 20;
    std::int32_t height = 50;
    std::int16_t bits = 8;
    std::int32_t compression = 0;
    std::int32_t coloursUsed = 0;
    std::int32_t pixelOffset = 0;  // the file header's field, which the reader ignores
    std::string palette;           // bytes between the headers and the pixel data
    std::string pixels;            // the pixel data as stored

    // The colour table a standard writer puts there for the bit count.
    Bmp& standardPalette() {
        const std::size_t entry = headerSize == 12 ? 3 : 4;
        const std::size_t entries = bits == 1 ? 2 : bits == 4 ? 16 : bits == 8 ? 256 : 0;
        palette.assign(entries * entry, '\x55');
        return *this;
    }

    std::string bytes() const {
        std::string info;
        if (headerSize == 12) {
            info = writeInt32(12) + writeInt16(static_cast<std::int16_t>(width)) +
                   writeInt16(static_cast<std::int16_t>(height)) + writeInt16(1) + writeInt16(bits);
        } else {
            info = writeInt32(headerSize) + writeInt32(width) + writeInt32(height) + writeInt16(1) +
                   writeInt16(bits) + writeInt32(compression) + writeInt32(0) + writeInt32(2835) +
                   writeInt32(2835) + writeInt32(coloursUsed) + writeInt32(0);
            info.resize(static_cast<std::size_t>(std::max(headerSize, 40)), '\0');
        }
        std::string out =
            "BM" + writeInt32(0) + writeInt16(0) + writeInt16(0) + writeInt32(pixelOffset);
        std::string body = info + palette + pixels;
        out += body;
        std::string size = writeInt32(static_cast<std::int32_t>(out.size()));
        out.replace(2, 4, size);
        return out;
    }
};

// The bytes of the given values, each taken as one byte.
inline std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values)
        out += static_cast<char>(v);
    return out;
}

// Uncompressed pixel data for `values`, given top row first, stored bottom row first with
// each row padded to 4 bytes. 24-bit values are (blue, green, red) packed as 0xRRGGBB.
inline std::string storedRows(int bits, int width, const std::vector<std::vector<int>>& values) {
    std::string out;
    for (auto row = values.rbegin(); row != values.rend(); ++row) {
        std::string bytes;
        int accumulated = 0, used = 0;
        for (int x = 0; x < width; ++x) {
            int v = (*row)[static_cast<std::size_t>(x)];
            if (bits == 24) {
                bytes += static_cast<char>(v & 0xFF);
                bytes += static_cast<char>((v >> 8) & 0xFF);
                bytes += static_cast<char>((v >> 16) & 0xFF);
            } else if (bits == 8) {
                bytes += static_cast<char>(v);
            } else {
                accumulated = (accumulated << bits) | v;
                used += bits;
                if (used == 8) {
                    bytes += static_cast<char>(accumulated);
                    accumulated = used = 0;
                }
            }
        }
        if (used > 0) bytes += static_cast<char>(accumulated << (8 - used));
        while (bytes.size() % 4 != 0)
            bytes += '\0';
        out += bytes;
    }
    return out;
}

// A width x height grid of values from a function of (x, y), y = 0 the top row.
template <typename F>
std::vector<std::vector<int>> makeGrid(int width, int height, F value) {
    std::vector<std::vector<int>> grid(static_cast<std::size_t>(height),
                                       std::vector<int>(static_cast<std::size_t>(width)));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            grid[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = value(x, y);
    }
    return grid;
}

// An 8-bit picture with the standard palette whose pixel (x, y) is `value(x, y)`, y = 0 the
// top row.
template <typename F>
std::string patternPicture(int width, int height, F value) {
    Bmp bmp;
    bmp.width = width;
    bmp.height = height;
    bmp.standardPalette();
    bmp.pixels = storedRows(8, width, makeGrid(width, height, value));
    return bmp.bytes();
}

// An 8-bit picture with the standard palette in which every pixel is `value`; the width is a
// multiple of 4, so that rows need no padding.
inline std::string uniformPicture(int width, int height, char value) {
    Bmp bmp;
    bmp.width = width;
    bmp.height = height;
    bmp.standardPalette();
    bmp.pixels.assign(static_cast<std::size_t>(width * height), value);
    return bmp.bytes();
}

}  // namespace quendral::testing

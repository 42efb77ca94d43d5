#pragma once

#include <array>
#include <string>

#include "support/bmp_builder.h"

namespace quendral::bench {

// One kind of picture at the largest size the limits allow for it: 151 x 217 (area 32,767)
// for 24 bits, whose rows are long; 500 x 65 (area 32,500) for the others, whose grid rows
// are the longest.
struct PictureKind {
    const char* name;
    int bits;
    int compression;
    int width;
    int height;
};

inline constexpr std::array<PictureKind, 6> kKinds{{
    {"rows24", 24, 0, 151, 217},
    {"rows8", 8, 0, 500, 65},
    {"rows4", 4, 0, 500, 65},
    {"rows1", 1, 0, 500, 65},
    {"rle8", 8, 1, 500, 65},
    {"rle4", 4, 2, 500, 65},
}};

// Run-length rows that place every pixel: runs of 10 repeated pixels alternate with
// absolute runs of 10 pixels.
inline std::string runLengthRows(const PictureKind& kind) {
    const bool fourBit = kind.compression == 2;
    std::string out;
    for (int y = 0; y < kind.height; ++y) {
        for (int x = 0; x < kind.width; x += 20) {
            const char v = static_cast<char>((x + y) % (fourBit ? 16 : 22));
            out += std::string{10, fourBit ? static_cast<char>(v << 4 | v) : v};
            out += std::string{0, 10};
            const int dataBytes = fourBit ? 5 : 10;
            for (int i = 0; i < dataBytes; ++i)
                out += static_cast<char>(fourBit ? (i << 4 | (i + 1)) : (x + i) % 22);
            if (dataBytes % 2 == 1) out += '\0';
        }
        out += std::string{0, 0};
    }
    out += std::string{0, 1};
    return out;
}

inline std::string picture(const PictureKind& kind) {
    testing::Bmp bmp;
    bmp.width = kind.width;
    bmp.height = kind.height;
    bmp.bits = static_cast<std::int16_t>(kind.bits);
    bmp.compression = kind.compression;
    bmp.standardPalette();
    if (kind.compression != 0) {
        bmp.pixels = runLengthRows(kind);
        return bmp.bytes();
    }
    const int bits = kind.bits;
    bmp.pixels = testing::storedRows(
        bits, kind.width, testing::makeGrid(kind.width, kind.height, [bits](int x, int y) {
            switch (bits) {
                case 24:
                    return (x * 0x10203 + y * 0x30201) & 0xFFFFFF;
                case 1:
                    return (x + y) % 2;
                case 4:
                    return (x + y) % 16;
                default:
                    return (x + y) % 22;
            }
        }));
    return bmp.bytes();
}

}  // namespace quendral::bench

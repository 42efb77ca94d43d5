#pragma once

#include <string>

#include "support/bmp_builder.h"

namespace quendral::bench {

inline constexpr int kSide = 181;  // 181 x 181 = 32761 pixels, just under the area limit

// The largest pictures the limits allow: uncompressed of `bits`, or 8-bit run-length
// data (compression 1) of runs of 10.
inline std::string largestpicture(int bits, int compression) {
    testing::Bmp bmp;
    bmp.width = kSide;
    bmp.height = kSide;
    bmp.bits = static_cast<std::int16_t>(bits);
    bmp.compression = compression;
    bmp.standardpalette();
    if (compression == 1) {
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; x += 10) {
                bmp.pixels += std::string{10, static_cast<char>(x % 22)};
            }
            bmp.pixels += std::string{0, 0};
        }
        bmp.pixels += std::string{0, 1};
        return bmp.bytes();
    }
    bmp.pixels = testing::storedrows(
        bits, kSide, testing::makegrid(kSide, kSide, [bits](int x, int y) {
            return bits == 24 ? (x * 0x10203 + y * 0x30201) & 0xFFFFFF : (x + y) % 22;
        }));
    return bmp.bytes();
}

}  // namespace quendral::bench

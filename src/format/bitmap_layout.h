#pragma once

#include <cstdint>

// How a Windows bitmap lays out its pixel data.
namespace quendral {

// Bytes one stored row of an uncompressed picture takes: its pixels padded to 4 bytes.
inline constexpr std::int64_t paddedRowLength(int bits, std::int32_t width) {
    return (std::int64_t{width} * bits + 31) / 32 * 4;
}

}  // namespace quendral

#pragma once

#include <cstdint>
#include <string_view>

// A picture's width and height as its info header declares them, read independently of the
// tool's header reader, for the tests, the fuzzer, the benchmarks and the tools.
namespace quendral::testing {

struct PictureSize {
    long width = 0;
    long height = 0;
    bool operator==(const PictureSize&) const = default;
};

// The 12-byte form holds 16-bit sizes; the 40-byte form, and the 108- and 124-byte forms that
// begin with it, hold 32-bit ones. The tool tells 12 from 40 by the size field's low half
// alone. Zero for a file too short or a header of another size.
inline PictureSize declaredSize(std::string_view bytes) {
    if (bytes.size() < 26) return {};
    const auto field = [bytes](std::size_t at, int size) {
        std::uint32_t v = 0;
        for (int i = size - 1; i >= 0; --i)
            v = v << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
        return v;
    };
    const std::uint32_t header = field(14, 4);
    const std::uint32_t lowHalf = header & 0xFFFF;
    if (lowHalf == 12) return {static_cast<long>(field(18, 2)), static_cast<long>(field(20, 2))};
    if (lowHalf != 40 && header != 108 && header != 124) return {};
    return {static_cast<std::int32_t>(field(18, 4)), static_cast<std::int32_t>(field(22, 4))};
}

}  // namespace quendral::testing

#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "format/byte_fields.h"

namespace quendral::testing {

// A map file made in the test, field by field, as the game or another editor may leave one.
struct MapBuilder {
    int width = 20;
    int height = 50;
    std::int16_t shape = 1;  // 0: a round world
    std::int16_t seed = 1;
    std::string starts = std::string(84, '\xFF');  // the start positions
    std::function<int(int x, int y)> terrain = [](int, int) { return 0x0A; };
    std::string rest = std::string("\0\0\0\0\xF0", 5);  // bytes 1 to 5 of every tile record
    std::string after;                                  // bytes after the last tile

    std::string bytes() const {
        const auto field = [](int v) { return writeInt16(static_cast<std::int16_t>(v)); };
        std::string out = field(2 * width) + field(height) + field(width * height) +
                          writeInt16(shape) + writeInt16(seed) + field((width + 1) / 2) +
                          field(((height + 1) / 2 + 1) / 2) + starts;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                out += static_cast<char>(terrain(x, y));
                out += rest;
            }
        }
        return out + after;
    }
};

// The start positions' 84 bytes: x (doubled columns) then y for 21 slots, -1 where unset.
inline std::string starts(const std::vector<std::pair<int, int>>& places) {
    std::string xs;
    std::string ys;
    for (std::size_t slot = 0; slot < 21; ++slot) {
        const auto [x, y] = slot < places.size() ? places[slot] : std::pair{-1, -1};
        xs += writeInt16(static_cast<std::int16_t>(x));
        ys += writeInt16(static_cast<std::int16_t>(y));
    }
    return xs + ys;
}

}  // namespace quendral::testing

#pragma once

#include <vector>

#include "map/map_reader.h"

// Maps built tile by tile, for the tests of what is counted and warned of.
namespace quendral::testing {

inline constexpr unsigned char kOceanTile = 0x0A;
inline constexpr unsigned char kGrasslandTile = 0x02;
inline constexpr unsigned char kHillsTile = 0x04;

struct Tile {
    int column;
    int row;
    unsigned char terrain;
};

// A width x height map of `fill`, with the given tiles painted over it.
inline MapTiles mapOf(int width, int height, unsigned char fill,
                      const std::vector<Tile>& tiles = {}, bool round = false) {
    MapTiles map{width, height, {}, {}};
    map.terrain.assign(static_cast<std::size_t>(width * height), fill);
    for (const Tile& t : tiles)
        map.terrain[static_cast<std::size_t>(t.row * width + t.column)] = t.terrain;
    map.extras.roundWorld = round;
    return map;
}

}  // namespace quendral::testing

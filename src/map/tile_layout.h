#pragma once

#include <algorithm>
#include <array>

#include "format/map_layout.h"

// The tiles of a map in the game's doubled columns, and how land is told from ocean: what the
// map's counts and its warnings share.
namespace quendral {

inline constexpr int kOceanCode = 10;  // terrain codes 11 to 15 count as ocean too

inline int terrainCode(unsigned char terrain) {
    return std::min(terrain & kTerrainBits, kOceanCode);
}

inline bool isLand(unsigned char terrain) {
    return (terrain & kTerrainBits) < kOceanCode;
}

// A tile's neighbours by the game's adjacency, in doubled columns and rows.
inline constexpr std::array<std::array<int, 2>, 8> kNeighbours = {
    {{-2, 0}, {2, 0}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {0, -2}, {0, 2}}};

struct TileLayout {
    int width;
    int height;
    bool round;

    // The tile at doubled column x of row y, or -1 when no tile is there. Neighbours lie at most
    // a few columns off the map, so one turn round a round world brings them back; dividing for
    // every neighbour of every tile took a third of a whole run.
    int tileAt(int x, int y) const {
        if (y < 0 || y >= height) return -1;
        const int columns = 2 * width;
        if (round && x < 0) x += columns;
        if (round && x >= columns) x -= columns;
        if (x < 0 || x >= columns) return -1;
        return y * width + x / 2;
    }
};

}  // namespace quendral

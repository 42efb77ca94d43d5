#pragma once

#include <array>
#include <string>
#include <vector>

#include "map/map_reader.h"

// What a map holds, counted from its bytes: the block --report prints.
namespace quendral {

inline constexpr int kTerrainCodes = 11;  // 0 desert ... 9 jungle, 10 ocean

struct MapCounts {
    int width = 0;
    int height = 0;
    bool roundWorld = false;
    std::array<int, kTerrainCodes> terrains{};  // tiles of each terrain code; 11 to 15 as ocean
    int land = 0;
    int rivers = 0;
    std::vector<int> landmasses;  // each landmass's tiles, largest first
    int citySites = 0;
};

// The counts of `map`. A landmass is land connected by the game's adjacency: in doubled
// columns a tile's neighbours lie at (±2, 0), (±1, ±1) and (0, ±2), and a round world joins its
// east and west edges. City sites are plains or grassland tiles at least three rows (and, on a
// flat world, three columns) from the map's edges, taken in reading order, each at least
// three tiles from every site taken before it.
MapCounts countMap(const MapTiles& map);

// The game's distance between two tiles given in doubled columns and rows: the fewest steps
// to a neighbour.
int tileDistance(int deltaX, int deltaY);

// The block --report prints for the map named `name`.
std::string mapReport(const std::string& name, const MapCounts& counts);

}  // namespace quendral

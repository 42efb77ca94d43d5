#pragma once

#include <vector>

#include "map/map_reader.h"
#include "map/tile_layout.h"

// The landmasses of a map: its land, connected by the game's adjacency. In doubled columns a
// tile's neighbours lie at (±2, 0), (±1, ±1) and (0, ±2), and a round world joins its east and
// west edges.
namespace quendral {

// How many tiles are land.
int landTiles(const MapTiles& map);

// How many landmasses there are.
int landmassCount(const MapTiles& map, const TileLayout& layout);

// Whether there is land, and all of it one landmass; `land` is the map's landTiles().
bool oneLandmass(const MapTiles& map, const TileLayout& layout, int land);

// Each landmass's tiles, largest first.
std::vector<int> landmassSizes(const MapTiles& map, const TileLayout& layout);

}  // namespace quendral

#pragma once

#include "map/map_reader.h"
#include "map/tile_layout.h"

namespace quendral {

// The city sites of `map`, counted no further than `enough`: plains or grassland tiles at
// least three rows (and, on a flat world, three columns) from the map's edges, taken in
// reading order, each at least three tiles from every site taken before it.
int citySites(const MapTiles& map, const TileLayout& layout, int enough);

}  // namespace quendral

#pragma once

#include <cstdint>

#include "map/map_reader.h"
#include "preview/indexed_picture.h"

// A picture of a map, each tile in its terrain's colour with a line of river blue across each
// tile with a river. The game style draws the tiles as the diamonds of diamond_layout.h, the
// flat style as squares, top row first.
namespace quendral::preview {

inline constexpr int kPreviewTile = 4;  // pixels each way per tile of the flat style
inline constexpr int kRiverRow = 2;     // the row of a square's pixels that marks a river

// The colour table every preview shares: a tile's colour is its terrain byte's, which only
// the terrain bits and the river bit choose, so 32 entries hold them all; then the river mark
// and, in the game style, the black where no diamond reaches.
inline constexpr std::uint8_t kRiverMarkColour = 32;
inline constexpr std::uint8_t kOutsideMapColour = 33;

IndexedPicture flatPicture(const MapTiles& map);
IndexedPicture gamePicture(const MapTiles& map);

}  // namespace quendral::preview

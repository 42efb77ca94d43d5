#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "palette/rgb.h"

// Reading a whole picture by colour. A pixel not exactly a terrain colour is an antialiased
// edge, a blend of the colours painted around it, so it takes the terrain of the nearest of the
// terrain colours found exactly in its eight neighbours; with no exact neighbour (a band of
// blends two pixels wide), of the terrains its neighbours were given, and with none, its own
// nearest. Taken alone, a blend's nearest colour is often a third terrain (the river colours lie
// between the land colours and ocean blue), which would ring a coast with rivers; a real GIMP or
// ImageMagick edge even comes within the far distance of one. A pixel within the far distance of
// a colour that a neighbour shows keeps it, as the terrain colours lie twice that far apart.
namespace quendral::palette {

// A picture's colours, row after row; the rows may run either way up.
struct ColourPicture {
    int width = 0;
    int height = 0;
    std::span<const Rgb> colours;  // width x height
};

struct PictureTerrains {
    std::vector<std::uint8_t> terrains;  // each pixel's terrain index, 0 to 21, in the same order
    std::int64_t farPixels = 0;          // pixels far from every terrain colour
    // Pixels within the far distance of a terrain colour that no neighbour shows, given a
    // neighbour's terrain instead.
    std::int64_t nearBlends = 0;
};

PictureTerrains terrainsByColour(const ColourPicture& picture);

}  // namespace quendral::palette

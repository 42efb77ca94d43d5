#pragma once

#include <cstdint>

// How a run values its pixels, and what it saw of the picture's colours.
namespace quendral {

enum class PixelValues {
    indices,    // a pixel's index, or a 24-bit pixel's dithered cube index
    automatic,  // by colour when painted in the template's colours, else by index
                // with the picture's colours counted for the hints
    colours,    // each pixel's terrain by its colour and its neighbours'
                // (palette/neighbour_terrain.h)
};

// What a counted run saw, handed to the host once the pixels are decoded.
struct ColourCounts {
    PixelValues values = PixelValues::indices;
    bool trueColour = false;  // 24-bit pixels, valued by their own colour
    std::int64_t pixels = 0;  // pixels the data placed inside the picture
    std::int64_t farPixels =
        0;  // by colour: farther than the far distance from every terrain colour
    std::int64_t pastTable = 0;        // by colour: indices past the colour table's end, made ocean
    std::int64_t templateColours = 0;  // 24-bit: pixels exactly of a terrain colour
    bool movedTemplate = false;        // indexed: the table holds terrain colours at other indices
    bool painted = false;              // read by colour unasked: painted in the template's colours
};

}  // namespace quendral

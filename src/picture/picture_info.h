#pragma once

#include <array>
#include <cstdint>

#include "palette/rgb.h"

namespace quendral::picture {

// The colour table's entries that pixel indices can reach: at most 256.
struct ColourTable {
    std::array<palette::Rgb, 256> entries{};
    int size = 0;
};

// How the pixel data hands its pixels over: whole rows bottom row first, or runs placed
// by run-length data of 8- or 4-bit indices, out of order and perhaps not all of them.
enum class Encoding { rows, runLength8, runLength4 };

// What a reader of a picture needs to know before its pixels: their size, whether they carry
// their own colour or index a colour table, and that table.
struct PictureInfo {
    int width = 0;
    int height = 0;
    bool trueColour = false;  // 24-bit pixels stored blue, green, red
    int bits = 0;             // bits per pixel of stored rows
    Encoding encoding = Encoding::rows;
    ColourTable colourTable;  // read only when asked for
};

}  // namespace quendral::picture

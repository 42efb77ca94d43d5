#pragma once

#include <cstdint>
#include <vector>

#include "palette/rgb.h"

// A picture of at most 256 colours as a PNG file holds one: a colour table and one byte per
// pixel naming its colour, top row first, each row `width` bytes long.
namespace quendral::preview {

struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<palette::Rgb> colours;
    std::vector<std::uint8_t> pixels;
};

}  // namespace quendral::preview

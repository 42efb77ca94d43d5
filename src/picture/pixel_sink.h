#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/file_error.h"

namespace quendral::picture {

// Where a picture reader hands its pixels as it decodes them, with its grid row counted from
// the top, although a bitmap stores the bottom row first. Run-length data places runs out of
// order, and may leave pixels unplaced.
class PixelSink {
  public:
    virtual ~PixelSink() = default;

    // Colour indices of the pixels from column x of `row` rightwards, which may lie partly
    // outside the picture; of a row the data ends inside, only the first `whole` are the
    // file's own and the others are 0. The sink may change the values in place.
    virtual platform::Status indices(int x, int row, std::span<std::uint16_t> values,
                                     std::size_t whole) = 0;
    // A whole row of 24-bit pixels, stored blue, green, red; of a row the data ends inside,
    // only the first `whole` are the file's own and the others are zero bytes.
    virtual platform::Status colours(int row, std::span<const unsigned char> pixels,
                                     std::size_t whole) = 0;
    // Words for the painter about the picture, such as that its data ends early.
    virtual void note(std::string_view text) = 0;
};

}  // namespace quendral::picture

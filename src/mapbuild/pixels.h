#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "mapbuild/run_context.h"
#include "platform/file_error.h"

// The pixel decoders. Each hands every pixel it decodes to the grid file (wset(), a run
// of pixels at a time) with its grid row counted from the top, although bitmaps store the
// bottom row first.
namespace quendral {

// Noted for the front end when the pixel data stops before the picture is complete.
inline constexpr std::string_view kEndsEarly =
    "the picture ends early; the missing pixels were read as 0.";

// Reads the stored rows of uncompressed pixel data, bottom row first, handing `use` each one's
// grid row (from the top), its bytes and how many of its pixels the file holds whole; rows the
// file no longer holds read as zero bytes, and the picture is noted once as ending early.
using StoredRowUse = std::function<platform::Status(int row, std::string_view bytes,
                                                    std::size_t complete)>;
platform::Status readStoredRows(RunContext& run, int bits, const StoredRowUse& use);

// Uncompressed pixel data of 24, 8, 4 or 1 bits per pixel. Rows the file no longer holds
// read as zero bytes.
platform::Status readrows(RunContext& run, int bits);

// Run-length data of 8-bit (compression 1) and 4-bit (compression 2) colour indices. Pixels
// the data never places keep the grid's initial 0; pixels placed outside the picture are
// dropped; decoding ends at the end-of-picture mark, past the last row, or at the end of the
// file.
platform::Status readrle8(RunContext& run);
platform::Status readrle4(RunContext& run);

// The terrain value of a 24-bit pixel: a grey index 216-247 when the channels are equal,
// otherwise an index 0-215 into a 6x6x6 colour cube after each channel's level has at random
// kept its value or dropped by one. A colour pixel takes three random numbers, u[0] for red,
// u[1] for green and u[2] for blue; a grey one takes none.
int rgbindex(std::uint8_t blue, std::uint8_t green, std::uint8_t red, const std::uint32_t* u);

// Whether a 24-bit pixel is grey, and so takes no random numbers.
inline bool grey(unsigned blue, unsigned green, unsigned red) {
    return ((blue ^ green) | (green ^ red)) == 0;
}

}  // namespace quendral

#pragma once

#include <string_view>

#include "picture/bmp_header.h"
#include "picture/picture_bytes.h"
#include "picture/pixel_sink.h"
#include "platform/file_error.h"

// The bitmap's pixel decoders: from the bytes' offset at the pixel data, each hands the
// pixels it decodes to a sink.
namespace quendral::picture {

// Noted when the pixel data stops before the picture is complete.
inline constexpr std::string_view kEndsEarly =
    "the picture ends early; the missing pixels were read as 0.";

// Uncompressed rows of 24, 8, 4 or 1 bits per pixel, bottom row first. Rows the file no
// longer holds read as zero bytes, and the picture is noted once as ending early.
platform::Status readrows(PictureBytes& bytes, const PictureInfo& info, PixelSink& sink);

// Run-length data of 8-bit (compression 1) and 4-bit (compression 2) colour indices. Pixels
// placed outside the picture are dropped; decoding ends at the end-of-picture mark, past the
// last row, or at the end of the file.
platform::Status readrle8(PictureBytes& bytes, const PictureInfo& info, PixelSink& sink);
platform::Status readrle4(PictureBytes& bytes, const PictureInfo& info, PixelSink& sink);

// The pixel data by the picture's encoding.
platform::Status readPixels(PictureBytes& bytes, const PictureInfo& info, PixelSink& sink);

}  // namespace quendral::picture

#pragma once

#include <string>

#include "format/expected.h"
#include "preview/indexed_picture.h"

// Encodes a picture as the bytes of a PNG file, in memory, with the system's own encoder: one
// file per system behind this function (libpng on Linux, the Windows Imaging Component on
// Windows). The error is a clause saying what failed.
namespace quendral::preview {

Expected<std::string, std::string> encodePng(const IndexedPicture& picture);

}  // namespace quendral::preview

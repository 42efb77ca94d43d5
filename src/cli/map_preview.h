#pragma once

#include <QImage>
#include <string>

#include "platform/expected.h"

// A picture of a finished map, read back from the map file: each tile a small square in its
// terrain's colour, top row first, with a line of river blue across each tile with a river.
namespace quendral::cli {

inline constexpr int kPreviewTile = 4;  // pixels each way per tile
inline constexpr int kRiverRow = 2;     // the row of a tile's pixels that marks a river

// The preview of a map file's bytes, or why they are not a map.
Expected<QImage, std::string> previewimage(const std::string& mapbytes);

// Reads the map file and writes its preview as a PNG file, as every output is written: in
// place only once complete, and over an existing file only when `replace`.
Expected<void, std::string> writepreview(const std::string& mappath, const std::string& pngpath,
                                         bool replace);

}  // namespace quendral::cli

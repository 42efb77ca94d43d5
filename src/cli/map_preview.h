#pragma once

#include <QImage>
#include <string>

#include "cli/preview_style.h"
#include "format/expected.h"

// A picture of a finished map, read back from the map file, each tile in its terrain's colour
// with a line of river blue across each tile with a river. The game style draws the tiles as
// the diamonds of diamond_layout.h, the flat style as squares, top row first.
namespace quendral::cli {

inline constexpr int kPreviewTile = 4;  // pixels each way per tile of the flat style
inline constexpr int kRiverRow = 2;     // the row of a square's pixels that marks a river
inline constexpr QRgb kOutsideMap = qRgb(0, 0, 0);  // the game style where no diamond reaches

// The preview of a map file's bytes, or why they are not a map.
Expected<QImage, std::string> previewimage(const std::string& mapbytes, PreviewStyle style);

// Reads the map file and writes its preview as a PNG file, as every output is written: in
// place only once complete, and over an existing file only when `replace`.
Expected<void, std::string> writepreview(const std::string& mappath, const std::string& pngpath,
                                         PreviewStyle style, bool replace);

}  // namespace quendral::cli

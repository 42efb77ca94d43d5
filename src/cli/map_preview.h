#pragma once

#include <string>

#include "cli/preview_style.h"
#include "format/expected.h"
#include "platform/folder.h"
#include "preview/indexed_picture.h"

// The preview of a finished map, read back from the map file and drawn by preview/ in the
// chosen style.
namespace quendral::cli {

// The preview of a map file's bytes, or why they are not a map.
Expected<preview::IndexedPicture, std::string> previewImage(const std::string& mapBytes,
                                                            PreviewStyle style);

// What became of a preview that could be drawn: written, or kept out by a file that took its
// name while it was drawn.
enum class PreviewWritten { written, keptOut };

// Reads the map file and writes its preview as a PNG file, as every output is written: in
// place only once complete, and over a file with its name only when `replace`, whether that
// file was there before or appeared meanwhile. Both files are found in `folder` (see
// platform::Folder).
Expected<PreviewWritten, std::string> writePreview(const platform::Folder& folder,
                                                   const std::string& mapPath,
                                                   const std::string& pngPath, PreviewStyle style,
                                                   bool replace);

}  // namespace quendral::cli

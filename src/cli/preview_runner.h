#pragma once

#include <string>

#include "cli/preview_style.h"
#include "format/expected.h"

namespace quendral::cli {

// Writes the map's preview in `style` with the preview program, found beside this program or
// in its installed place; a clear message when it is missing or fails. An existing file is
// replaced only when `replace`.
Expected<void, std::string> writepreviewfile(const std::string& mappath, const std::string& pngpath,
                                             PreviewStyle style, bool replace);

}  // namespace quendral::cli

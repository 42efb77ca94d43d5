#pragma once

#include <string>

#include "cli/preview_style.h"
#include "platform/expected.h"

namespace quendral::cli {

// Writes the map's preview in `style` through the preview module, found beside the program or in
// its installed place; a clear message when the module is missing. An existing file is replaced
// only when `replace`.
Expected<void, std::string> loadandwritepreview(const std::string& mappath,
                                                const std::string& pngpath, PreviewStyle style,
                                                bool replace);

}  // namespace quendral::cli

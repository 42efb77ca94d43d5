#pragma once

#include <string>

#include "platform/expected.h"

namespace quendral::cli {

// Writes the map's preview through the preview module, found beside the program or in its
// installed place; a clear message when the module is missing. An existing file is replaced
// only when `replace`.
Expected<void, std::string> loadandwritepreview(const std::string& mappath,
                                                const std::string& pngpath, bool replace);

}  // namespace quendral::cli

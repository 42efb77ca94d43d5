#pragma once

#include <string>

#include "platform/expected.h"

namespace quendral::cli {

// Writes the map's preview through the preview module, found beside the program or in its
// installed place; a clear message when the module is missing.
Expected<void, std::string> loadandwritepreview(const std::string& mappath,
                                                const std::string& pngpath);

}  // namespace quendral::cli

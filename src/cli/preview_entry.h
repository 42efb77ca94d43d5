#pragma once

#include <string>

#include "cli/preview_style.h"

// What the preview module offers: writes the PNG preview of a map file in a style; false with
// the reason in `error` when it could not.
namespace quendral::cli {

inline constexpr const char* kPreviewModule = "quendral_preview";
// The entry's name changes with its arguments, so a module left by an older build is refused
// as missing, never called with arguments it does not take.
inline constexpr const char* kPreviewEntry = "quendral_writestyledpreview";

using WritePreview = bool (*)(const std::string& mappath, const std::string& pngpath,
                              PreviewStyle style, bool replace, std::string& error);

}  // namespace quendral::cli

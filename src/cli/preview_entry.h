#pragma once

#include <string>

#include "cli/preview_style.h"

// What the preview module offers: writes the PNG preview of a map file in a style; false with
// the reason in `error` when it could not.
namespace quendral::cli {

inline constexpr const char* kPreviewModule = "quendral_preview";
inline constexpr const char* kPreviewEntry = "quendral_writepreview";

using WritePreview = bool (*)(const std::string& mappath, const std::string& pngpath,
                              PreviewStyle style, bool replace, std::string& error);

}  // namespace quendral::cli

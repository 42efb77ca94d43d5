// The entry point of the preview module, which quendral-convert loads only for --preview, so
// that plain conversions do not load Qt's image and window libraries.
#include <QtGlobal>

#include "cli/map_preview.h"
#include "cli/preview_entry.h"

extern "C" Q_DECL_EXPORT bool quendral_writestyledpreview(const std::string& mappath,
                                                          const std::string& pngpath,
                                                          quendral::cli::PreviewStyle style,
                                                          bool replace, std::string& error) {
    auto written = quendral::cli::writepreview(mappath, pngpath, style, replace);
    if (!written) error = written.error();
    return written.has_value();
}

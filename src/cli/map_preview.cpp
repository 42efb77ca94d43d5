#include "cli/map_preview.h"

#include "mapbuild/map_reader.h"
#include "mapbuild/run.h"
#include "platform/files.h"
#include "preview/map_picture.h"
#include "preview/png_encoder.h"

namespace quendral::cli {

Expected<preview::IndexedPicture, std::string> previewimage(const std::string& mapbytes,
                                                            PreviewStyle style) {
    const auto map = readmap(mapbytes);
    if (!map) return Unexpected{map.error()};
    return style == PreviewStyle::game ? preview::gamePicture(*map) : preview::flatPicture(*map);
}

Expected<void, std::string> writepreview(const std::string& mappath, const std::string& pngpath,
                                         PreviewStyle style, bool replace) {
    const auto bytes = readmapfile(mappath);
    if (!bytes) return Unexpected{bytes.error()};
    const auto picture = previewimage(*bytes, style);
    if (!picture) return Unexpected{"Could not preview " + mappath + ": " + picture.error() + "."};
    const auto png = preview::encodePng(*picture);
    if (!png)
        return Unexpected{"Could not encode the preview of " + mappath + ": " + png.error() + "."};
    auto saved = platform::savefile(pngpath, *png, replace);
    if (!saved) return Unexpected{fileFailureText(saved.error())};
    return {};
}

}  // namespace quendral::cli

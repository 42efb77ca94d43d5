/*
 * Draws a map file as a PNG preview. writePreview reads the bytes through readMapToLookAt and
 * hands them to previewImage for parsing and drawing. It then encodes the picture and saves it,
 * and each failure becomes one line naming the map.
 */
#include "cli/map_preview.h"

#include "cli/map_check.h"
#include "map/map_reader.h"
#include "mapbuild/run.h"
#include "platform/files.h"
#include "preview/map_picture.h"
#include "preview/png_encoder.h"

namespace quendral::cli {

Expected<preview::IndexedPicture, std::string> previewImage(const std::string& mapBytes,
                                                            PreviewStyle style) {
    const auto map = readMap(mapBytes);
    if (!map) return Unexpected{map.error()};
    // Any style other than game draws the flat picture.
    return style == PreviewStyle::game ? preview::gamePicture(*map) : preview::flatPicture(*map);
}

Expected<PreviewWritten, std::string> writePreview(const platform::Folder& folder,
                                                   const std::string& mapPath,
                                                   const std::string& pngPath, PreviewStyle style,
                                                   bool replace) {
    const auto bytes = readMapToLookAt(folder, mapPath);
    if (!bytes) return Unexpected{bytes.error()};
    const auto picture = previewImage(*bytes, style);
    if (!picture) return Unexpected{"Could not preview " + mapPath + ": " + picture.error() + "."};
    const auto png = preview::encodePng(*picture);
    if (!png)
        return Unexpected{"Could not encode the preview of " + mapPath + ": " + png.error() + "."};
    auto saved = platform::saveFile(folder, pngPath, *png, replace);
    // A file that took the PNG's name meanwhile is reported as keptOut rather than as a failure,
    // so the caller can word it differently.
    if (!saved && saved.error().problem == platform::FileProblem::appeared) {
        return PreviewWritten::keptOut;
    }
    if (!saved) return Unexpected{fileFailureText(saved.error())};
    return PreviewWritten::written;
}

}  // namespace quendral::cli

/*
 * Derives the names of a run's files from a picture or map path. Each name is the base that
 * platform::withoutExtension gives plus that file's own extension, and the path asked about keeps
 * its own spelling. Also tells whether a path ends in the picture or map extension, in any ASCII
 * case.
 */
#include "mapbuild/run_files.h"

#include <algorithm>
#include <utility>

#include "platform/paths.h"

namespace quendral {
namespace {

constexpr std::string_view kPictureExtension = ".bmp";
constexpr std::string_view kMapExtension = ".mp";
constexpr std::string_view kGridExtension = ".DAT";
constexpr std::string_view kPreviewExtension = ".preview.png";

RunFiles filesOfBase(std::string base) {
    RunFiles files;
    files.picture = base + std::string{kPictureExtension};
    files.map = base + std::string{kMapExtension};
    files.grid = base + std::string{kGridExtension};
    files.preview = base + std::string{kPreviewExtension};
    // The base is moved only after the four names above have been built from it.
    files.base = std::move(base);
    return files;
}

// The extensions are ASCII, so only ASCII letters change case.
bool endsInAnyCase(std::string_view path, std::string_view extension) {
    if (path.size() < extension.size()) return false;
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    // Only the path's tail is lowered, so each extension must be written in lower case: "ISLE.BMP"
    // matches ".bmp".
    return std::ranges::equal(path.substr(path.size() - extension.size()), extension,
                              [&](char a, char b) { return lower(a) == b; });
}

}  // namespace

RunFiles filesOfPicture(std::string_view picturePath) {
    RunFiles files = filesOfBase(platform::withoutExtension(picturePath, kPictureExtension));
    // Replaces base plus ".bmp", so that "ISLE.BMP" stays as it was given.
    files.picture = std::string{picturePath};
    return files;
}

RunFiles filesOfMap(std::string_view mapPath) {
    RunFiles files = filesOfBase(platform::withoutExtension(mapPath, kMapExtension));
    files.map = std::string{mapPath};
    return files;
}

bool namesPicture(std::string_view path) {
    return endsInAnyCase(path, kPictureExtension);
}

bool namesMap(std::string_view path) {
    return endsInAnyCase(path, kMapExtension);
}

}  // namespace quendral

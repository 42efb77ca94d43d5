#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// How a system's users write paths: with '/' between folders (POSIX), or with '\' or '/'
// and a drive in front (Windows: C:\maps\isle.bmp, maps\isle.bmp, C:isle.bmp). A name never
// holds a separator.
namespace quendral::platform {

enum class PathStyle { posix, windows };

// The style of the system the program runs on.
PathStyle systemPathStyle();

// Where the file's own name starts in `path`: after its last separator, or after a drive
// that has none ("C:isle.bmp").
inline std::size_t nameStart(std::string_view path, PathStyle style = systemPathStyle()) {
    if (style == PathStyle::posix) {
        const auto slash = path.rfind('/');
        return slash == std::string_view::npos ? 0 : slash + 1;
    }
    if (const auto separator = path.find_last_of("/\\"); separator != std::string_view::npos) {
        return separator + 1;
    }
    const bool drive = path.size() >= 2 && path[1] == ':' &&
                       ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    return drive ? 2 : 0;
}

// `name` in `folder`; an empty folder stands for the current one, and a folder that already
// ends in a separator (or, on Windows, is a drive such as "C:") gets none added.
inline std::string joinPath(std::string_view folder, std::string_view name,
                            PathStyle style = systemPathStyle()) {
    std::string path{folder};
    if (!path.empty() && nameStart(path, style) != path.size()) {
        path += style == PathStyle::posix ? '/' : '\\';
    }
    return path.append(name);
}

// The path without its last `extension.size()` characters, whatever they spell: "ISLE.BMP"
// without ".bmp" is "ISLE". A run's files are named so after its picture.
inline std::string withoutExtension(std::string_view path, std::string_view extension) {
    return std::string{
        path.substr(0, path.size() >= extension.size() ? path.size() - extension.size() : 0)};
}

}  // namespace quendral::platform

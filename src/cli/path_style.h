#pragma once

#include <cstddef>
#include <string_view>

namespace quendral::cli {

// How a system's users write paths: with '/' between folders (POSIX), or with '\' or '/'
// and a drive in front (Windows: C:\maps\isle.bmp, maps\isle.bmp, C:isle.bmp). A name never
// holds a separator. The console layer says which one the program runs on (console.h).
enum class PathStyle { posix, windows };

// Where the file's own name starts in `path`: after its last separator, or after a drive
// that has none ("C:isle.bmp").
inline std::size_t namestart(std::string_view path, PathStyle style) {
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

}  // namespace quendral::cli

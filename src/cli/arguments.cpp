#include "cli/arguments.h"

#include <cctype>

namespace quendral::cli {

bool endswithbmp(const std::string& path) {
    if (path.size() < 4) return false;
    std::string tail = path.substr(path.size() - 4);
    for (char& c : tail)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".bmp";
}

}  // namespace quendral::cli

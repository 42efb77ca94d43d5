#pragma once

#include <string>
#include <string_view>

namespace quendral {

// "1 tile", "2 tiles": a count with its noun in the number it takes.
inline std::string counted(long long count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string{count == 1 ? one : many};
}

}  // namespace quendral

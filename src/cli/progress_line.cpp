#include "cli/progress_line.h"

#include <algorithm>
#include <cstdio>

namespace quendral::cli {

std::string progressline(const std::string& label, float percent, int barwidth) {
    const float clamped = std::clamp(percent, 0.0f, 100.0f);
    const int filled = static_cast<int>(clamped * static_cast<float>(barwidth) / 100.0f);
    char digits[8];
    std::snprintf(digits, sizeof digits, "%4d%%", static_cast<int>(clamped));
    return label + " [" + std::string(static_cast<std::size_t>(filled), '#') +
           std::string(static_cast<std::size_t>(barwidth - filled), '.') + "]" + digits;
}

}  // namespace quendral::cli

#pragma once

#include <string>

namespace quendral::cli {

// One terminal line showing a percentage bar, e.g. "isle.bmp [#######.............]  35%".
std::string progressline(const std::string& label, float percent, int barwidth = 30);

}  // namespace quendral::cli

#pragma once

#include <string>

namespace quendral::cli {

// One terminal line showing a percentage bar, e.g. "isle.bmp [#######.............]  35%".
std::string progressLine(const std::string& label, float percent, int barWidth = 30);

// The same line made to fit a terminal `width` columns wide, short of its last column (where
// a terminal would wrap): the bar shrinks first, then the label loses its front.
std::string fittedLine(const std::string& label, float percent, int width);

}  // namespace quendral::cli

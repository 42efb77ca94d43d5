#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "mapbuild/colour_counts.h"

// What quendral-convert tells a painter about a picture's colours, on standard error: with
// --colours how the colours matched, otherwise a hint when the picture was plainly painted
// in the template's colours but will not be read by them.
namespace quendral {

// The share of a 24-bit picture's pixels in exact template colours from which the hint is
// given: a painting blurred past its edges, just below the share read by colour.
inline constexpr int kHintPercent = 40;

// Said of a picture the run read by colour on its own.
inline constexpr std::string_view kReadByColour =
    "read by colour (painted in the template's colours)";

// The lines for a run's colour counts, without the picture's name: how the picture was read,
// then its counts or a hint; none when there is nothing to say.
std::vector<std::string> colourReport(const ColourCounts& counts);

}  // namespace quendral

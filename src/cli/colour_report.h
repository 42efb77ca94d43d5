#pragma once

#include <string>

#include "mapbuild/colour_counts.h"

// What quendral-convert tells a painter about a picture's colours, on standard error: with
// --colours how the colours matched, otherwise a hint when the picture was plainly painted
// in the template's colours but will not be read by them.
namespace quendral::cli {

// The share of a 24-bit picture's pixels in exact template colours from which the hint is
// given: nearly all of them.
inline constexpr int kHintPercent = 90;

// The line for a run's colour counts, without the picture's name; empty when there is
// nothing to say.
std::string colourreport(const ColourCounts& counts);

}  // namespace quendral::cli

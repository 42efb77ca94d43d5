#pragma once

#include <cstddef>

namespace quendral {

// Adds `step` to `value` in single precision, one sum at a time as a run steps its progress,
// for as long as the sum stays below `below` and at most `count` times; yields how many
// sums it made. `value` ends as the last of them.
//
// A run makes one such sum per pixel and per tile. Within a power-of-two band the rounded
// sum grows by the same amount at each step, so the steps that stay inside one band are
// counted at once; the result is the one that single sums give.
std::size_t quietsteps(float& value, float step, float below, std::size_t count);

}  // namespace quendral

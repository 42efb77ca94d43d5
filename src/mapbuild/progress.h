#pragma once

#include <cstddef>

// The progress of a run: a value from 0 to 100 that the stages raise a step at a time, and
// the bar the host redraws each time its whole percentage rises.
namespace quendral {

struct RunContext;

struct Progress {
    float value = 0;
    float step = 0;  // what one pixel or one tile adds
};

// Adds the step to the value `count` times, and each time redraws the bar when the whole
// percentage rises below `cap`. Each step is its own sum, so the values drawn are those of
// single steps; the decoders and the map writer take a row of steps at a time.
void advanceprogress(RunContext& run, float cap, std::size_t count = 1);

// Sets the value to a milestone and draws it.
void setProgress(RunContext& run, float value);

// std::floor for progress values, which stay far inside the range of int. Built for the
// baseline processor the library's floor is a call.
inline float wholePart(float v) {
    const float truncated = static_cast<float>(static_cast<int>(v));
    return truncated > v ? truncated - 1 : truncated;
}

// Adds `step` to `value` in single precision, one sum at a time as a run steps its progress,
// for as long as the sum stays below `below` and at most `count` times; yields how many
// sums it made. `value` ends as the last of them.
//
// A run makes one such sum per pixel and per tile. Within a power-of-two band the rounded
// sum grows by the same amount at each step, so the steps that stay inside one band are
// counted at once; the result is the one that single sums give.
std::size_t quietSteps(float& value, float step, float below, std::size_t count);

}  // namespace quendral

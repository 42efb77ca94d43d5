#pragma once

#include <cstddef>

// The progress of a run: a value from 0 to 100 that the stages raise a step at a time, and
// the bar the host redraws each time its whole percentage rises.
namespace quendral {

class Host;

// The values a run sets at fixed points, in the order it reaches them, and the caps below
// which its steps draw.
namespace milestone {
inline constexpr float started = 1;      // the progress window shown
inline constexpr float infoSize = 2;     // the picture's signature and info size read
inline constexpr float limits = 3;       // its size within every limit
inline constexpr float pixels = 4;       // about to read the pixels, a step each
inline constexpr float pixelsCap = 50;   // the pixels' steps draw below it
inline constexpr float runLength4 = 50;  // after 4-bit run-length data, and only after it
inline constexpr float creating = 51;    // the map file begun
inline constexpr float header = 55;      // its header written, a step for each tile next
inline constexpr float tilesCap = 100;   // the tiles' steps draw below it
inline constexpr float done = 100;       // the map in place
}  // namespace milestone

// The progress of one run and the bar that shows it.
struct Progress {
    explicit Progress(Host& shown) : host(&shown) {}
    Host* host;
    float value = 0;
    float step = 0;  // what one pixel or one tile adds
};

// Adds the step to the value `count` times, and each time redraws the bar when the whole
// percentage rises below `cap`. Each step is its own sum, so the values drawn are those of
// single steps; the decoders and the map writer take a row of steps at a time.
void advanceprogress(Progress& progress, float cap, std::size_t count = 1);

// Sets the value to a milestone and draws it.
void setProgress(Progress& progress, float value);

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

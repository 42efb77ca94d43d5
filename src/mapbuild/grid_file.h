#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "format/grid_layout.h"
#include "mapbuild/run.h"

// The terrain grid file: one terrain value per pixel as text, at a place fixed by the
// picture's width, so that pixels can be written in whatever order the picture stores them.
//
// A header line "W, H" is followed by H rows, top row first. A row is ceil(W / 16) lines of
// five blanks and up to 16 comma-separated three-character fields, each line ending in CR LF;
// rows of more than 16 values end with an empty line.
namespace quendral {

// Creates (or reuses) the grid file as file 2, fixes its layout in the run state and writes
// its header line. Every cell starts as 0, so that pixels the picture never places, and an
// earlier run's leftovers in a reused file, read as terrain 0.
platform::Status initset(Run& run, const std::string& filn);

// Writes `values` as the terrain values of the pixels from column x of row y (row 0 at the
// top) rightwards, and advances the progress value a step for each: the decoders hand over a
// run of pixels at a time. Cells outside the picture and values of more than three digits
// are ignored.
platform::Status wset(Run& run, int x, int y, std::span<const std::uint16_t> values);

}  // namespace quendral

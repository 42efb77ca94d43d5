#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "format/map_layout.h"
#include "mapbuild/run.h"

// The map file <base>.mp: a header of seven 16-bit fields, 84 filler bytes 0xFF, then one
// 6-byte tile record per pixel, top row first.
namespace quendral {

inline constexpr std::string_view kCreatingText = "Creating CivII map file...";
inline constexpr std::string_view kOverwriteQuestion = ".mp already exists.  Overwrite this file?";
inline constexpr std::string_view kOverwriteTitle = "Overwrite?";

// Reads the closed grid file, writes the map file (asking before it replaces a non-empty
// one), deletes the grid file and shows the completion text. The new map is written under a
// temporary name and takes the old one's place only once it is complete, so a failure never
// costs the user the map they had.
RunOutcome writemap(Run& run);

}  // namespace quendral

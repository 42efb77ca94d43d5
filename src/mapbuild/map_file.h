#pragma once

#include <string_view>

#include "format/expected.h"
#include "format/map_layout.h"
#include "platform/failure.h"
#include "mapbuild/run_context.h"

// The map file <base>.mp, written from the grid file.
namespace quendral {

inline constexpr std::string_view kCreatingText = "Creating CivII map file...";
inline constexpr std::string_view kOverwriteQuestion = ".mp already exists.  Overwrite this file?";
inline constexpr std::string_view kOverwriteTitle = "Overwrite?";

enum class MapWritten { done, declined };

// Reads the closed grid file, writes the map file (asking before it replaces a non-empty
// one) and deletes the grid file. The new map is written under a temporary name and takes the
// old one's place only once it is complete, so a failure never costs the user the map they
// had; nor does it leave the grid file.
Expected<MapWritten, Refusal> writemap(RunContext& run);

}  // namespace quendral

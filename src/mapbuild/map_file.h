#pragma once

#include <string_view>

#include <string>
#include <vector>

#include "format/expected.h"
#include "format/map_layout.h"
#include "map/map_settings.h"
#include "mapbuild/grid_file.h"
#include "mapbuild/progress.h"
#include "platform/failure.h"
#include "platform/faults.h"
#include "platform/folder.h"

// The map file <base>.mp, written from the grid file.
namespace quendral {

inline constexpr std::string_view kCreatingText = "Creating CivII map file...";
inline constexpr std::string_view kOverwriteQuestion = " already exists.  Overwrite this file?";
inline constexpr std::string_view kOverwriteTitle = "Overwrite?";

class Host;

enum class MapWritten { done, declined };

// Where the map goes and what its header holds beyond its size.
struct MapTarget {
    const platform::Folder& folder;
    std::string path;
    const SettingsChoice& settings;
    const platform::Faults& faults;
};

// Reads the closed grid file, writes the map file (asking `host` before it replaces a
// non-empty one) and deletes the grid file. The new map is written under a temporary name and
// takes the old one's place only once it is complete, so a failure never costs the user the
// map they had; nor does it leave the grid file. What the run says of the map it made goes to
// `said`, a line each, as soon as it is known: what it kept of the map it replaced, and where
// the map breaks the game's conventions.
MayFail<MapWritten> writemap(Host& host, Progress& progress, GridWriter& grid,
                             const MapTarget& target, std::vector<std::string>& said);

}  // namespace quendral

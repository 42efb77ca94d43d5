#pragma once

#include <ostream>
#include <string>

#include "format/expected.h"
#include "map/map_settings.h"
#include "platform/folder.h"

// The command line's look at whole maps: the settings --like takes from one, and the block
// --report prints of one, with the warnings every written map gets.
namespace quendral::cli {

// The bytes of the map at `path` in `folder` that --report or --preview looks at, or the line
// saying why not: looking at a map converts nothing, so nothing is said to be aborted.
Expected<std::string, std::string> readMapToLookAt(const platform::Folder& folder,
                                                   const std::string& path);

// The settings of the map at `path`, or the map reader's one line saying why not.
Expected<MapSettings, std::string> readLikeMap(const std::string& path);

// The --report block of the map at `map` in `folder` on `out`, its warnings on `errors` under
// `label`; false when the map could not be read, which `errors` tells.
bool reportMap(const platform::Folder& folder, const std::string& label, const std::string& map,
               std::ostream& out, std::ostream& errors, bool warn);

}  // namespace quendral::cli

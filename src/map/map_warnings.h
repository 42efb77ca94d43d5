#pragma once

#include <string>
#include <vector>

#include "map/map_counts.h"
#include "map/map_reader.h"

// What of a map breaks the game's conventions: at least one ocean, more than one continent, a
// city site for every civilization, and a size the first edition takes.
namespace quendral {

inline constexpr int kLeastCivilizations = 7;
// The largest maps the game's first edition takes, by a map generator's documentation.
inline constexpr int kOriginalEditionTiles = 10922;

// The warnings for `map`, one a line. Every conversion says them, so the map is counted only
// as far as they look: the first landmass, and city sites up to the seventh.
std::vector<std::string> mapWarnings(const MapTiles& map);

// The same warnings from counts already taken whole.
std::vector<std::string> mapWarnings(const MapCounts& counts);

}  // namespace quendral

/*
 * Finds which of the game's conventions a map breaks and words each broken one as a warning line.
 * Either entry point fills a Conventions record, from raw tiles or from counts already taken, and
 * warningsFor turns it into text. From tiles, the landmass and city-site checks run only when
 * there is land. City sites are counted only up to seven.
 */
#include "map/map_warnings.h"

#include <vector>

#include "map/city_sites.h"
#include "map/counted.h"
#include "map/landmasses.h"
#include "map/tile_layout.h"

namespace quendral {
namespace {

// What the warnings look at.
struct Conventions {
    // This comes from width × height, while ocean and land come from the tiles themselves.
    int tiles = 0;  // by the map's size
    int ocean = 0;
    int land = 0;
    bool oneLandmass = false;  // there is land, all of it one landmass
    int citySites = 0;         // up to kLeastCivilizations
};

std::vector<std::string> warningsFor(const Conventions& map) {
    std::vector<std::string> warnings;
    if (map.ocean == 0) warnings.emplace_back("warning: no ocean");
    // With no land, the landmass and city-site warnings are not given.
    if (map.land == 0) {
        warnings.emplace_back("warning: no land");
    } else {
        if (map.oneLandmass) warnings.emplace_back("warning: one landmass only");
        // For example, with three sites this gives "room for fewer than 7 civilizations (…)", with
        // counted wording the number.
        if (map.citySites < kLeastCivilizations) {
            warnings.push_back("warning: room for fewer than 7 civilizations (" +
                               counted(map.citySites, "city site", "city sites") + ")");
        }
    }
    // For example, a 100 × 110 map has 11,000 tiles, which is over 10,922, so it warns.
    if (map.tiles > kOriginalEditionTiles) {
        warnings.emplace_back(
            "warning: more tiles than the original edition's largest maps take; later editions "
            "take up to 32,767");
    }
    return warnings;
}

}  // namespace

std::vector<std::string> mapWarnings(const MapTiles& map) {
    Conventions conventions;
    conventions.tiles = map.width * map.height;
    conventions.land = landTiles(map);
    // Every tile that is not land counts as ocean here.
    conventions.ocean = static_cast<int>(map.terrain.size()) - conventions.land;
    if (conventions.land > 0) {
        const TileLayout layout{map.width, map.height, map.extras.roundWorld};
        conventions.oneLandmass = oneLandmass(map, layout, conventions.land);
        // Passing kLeastCivilizations as the cap lets the count stop at seven, which is all the
        // warning needs.
        conventions.citySites = citySites(map, layout, kLeastCivilizations);
    }
    return warningsFor(conventions);
}

std::vector<std::string> mapWarnings(const MapCounts& counts) {
    Conventions conventions;
    conventions.tiles = counts.width * counts.height;
    conventions.ocean = counts.terrains[kOceanCode];
    conventions.land = counts.land;
    // With no land, the list of landmasses is empty, so this is false, as on the tiles path.
    conventions.oneLandmass = counts.landmasses.size() == 1;
    conventions.citySites = counts.citySites;
    return warningsFor(conventions);
}

}  // namespace quendral

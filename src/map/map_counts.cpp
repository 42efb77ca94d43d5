/*
 * Tallies a map's tiles by terrain code and by river bit, then its land, landmass sizes and city
 * sites, and formats those counts as the report block. countMap() produces the MapCounts that
 * mapReport() reads; mapReport() uses nothing else from the map.
 */
#include "map/map_counts.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "format/map_layout.h"
#include "map/city_sites.h"
#include "map/counted.h"
#include "map/landmasses.h"
#include "map/tile_layout.h"

namespace quendral {
namespace {

constexpr std::size_t kLargestShown = 5;

constexpr std::array<const char*, kTerrainCodes> kTerrainNames = {
    "desert", "plains",  "grassland", "forest", "hills", "mountains",
    "tundra", "glacier", "swamp",     "jungle", "ocean"};

// A percentage to one decimal place, or 0.0% when the whole is zero: 37 of 200 gives "18.5%".
std::string share(int part, int whole) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", whole == 0 ? 0.0 : 100.0 * part / whole);
    return text;
}

}  // namespace

// Each neighbour lies at |dx| + |dy| of two, so half the sum gives the steps: 4 doubled columns
// and 2 rows make 3 steps.
int tileDistance(int deltaX, int deltaY) {
    return (std::abs(deltaX) + std::abs(deltaY)) / 2;
}

MapCounts countMap(const MapTiles& map) {
    MapCounts counts;
    counts.width = map.width;
    counts.height = map.height;
    counts.roundWorld = map.extras.roundWorld;
    for (const unsigned char terrain : map.terrain) {
        ++counts.terrains[static_cast<std::size_t>(terrainCode(terrain))];
        if ((terrain & kRiverBit) != 0) ++counts.rivers;
    }
    // Land is every tile that is not counted under the ocean code.
    counts.land = static_cast<int>(map.terrain.size()) - counts.terrains[kOceanCode];
    const TileLayout layout{map.width, map.height, map.extras.roundWorld};
    counts.landmasses = landmassSizes(map, layout);
    // Passing the largest int as the limit makes citySites() count every site instead of stopping
    // early.
    counts.citySites = citySites(map, layout, std::numeric_limits<int>::max());
    return counts;
}

std::string mapReport(const std::string& name, const MapCounts& counts) {
    const int tiles = counts.width * counts.height;
    std::string out = name + ": " + std::to_string(counts.width) + " x " +
                      std::to_string(counts.height) + ", " + counted(tiles, "tile", "tiles") +
                      ", " + (counts.roundWorld ? "round" : "flat") + " world\n";
    out += "  land: " + share(counts.land, tiles) + " (" + counted(counts.land, "tile", "tiles") +
           ")\n";
    for (int c = 0; c < kTerrainCodes; ++c) {
        const int n = counts.terrains[static_cast<std::size_t>(c)];
        out += std::string{"  "} + kTerrainNames[static_cast<std::size_t>(c)] + ": " +
               share(n, tiles) + " (" + std::to_string(n) + ")\n";
    }
    out += "  rivers: " + counted(counts.rivers, "tile", "tiles") + "\n";
    out += "  landmasses: " + std::to_string(counts.landmasses.size());
    // Landmass sizes arrive largest first, so at most the five largest are listed, as in
    // "landmasses: 7; largest 120, 80, 40, 9, 3".
    for (std::size_t i = 0; i < std::min(kLargestShown, counts.landmasses.size()); ++i)
        out += (i == 0 ? "; largest " : ", ") + std::to_string(counts.landmasses[i]);
    out += "\n  city sites: " + std::to_string(counts.citySites) + ", room for " +
           counted(counts.citySites, "civilization", "civilizations") + "\n";
    return out;
}

}  // namespace quendral

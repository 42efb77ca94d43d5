#include "mapbuild/map_counts.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "format/map_layout.h"

namespace quendral {
namespace {

constexpr int kOceanCode = 10;
constexpr int kPlains = 1;
constexpr int kGrassland = 2;
constexpr int kSiteSpacing = 3;  // the fewest tiles between sites, and from a site to the edge
constexpr std::size_t kLargestShown = 5;

constexpr std::array<const char*, kTerrainCodes> kTerrainNames = {
    "desert", "plains",  "grassland", "forest", "hills", "mountains",
    "tundra", "glacier", "swamp",     "jungle", "ocean"};

// The tiles of a map in doubled columns, with the neighbours of the game's adjacency.
struct Layout {
    int width;
    int height;
    bool round;

    // The tile at doubled column x of row y, or -1 when no tile is there. Neighbours lie at most
    // a few columns off the map, so one turn round a round world brings them back; dividing for
    // every neighbour of every tile took a third of a whole run.
    int tileAt(int x, int y) const {
        if (y < 0 || y >= height) return -1;
        const int columns = 2 * width;
        if (round && x < 0) x += columns;
        if (round && x >= columns) x -= columns;
        if (x < 0 || x >= columns) return -1;
        return y * width + x / 2;
    }
    int doubledColumn(int tile) const { return 2 * (tile % width) + (tile / width) % 2; }
};

int code(unsigned char terrain) {
    return std::min(terrain & kTerrainBits, kOceanCode);
}

// Which landmass each tile joins, as a forest of tiles whose roots stand for their landmass.
struct Landmasses {
    std::vector<int> parent;

    int root(int tile) {
        while (parent[static_cast<std::size_t>(tile)] != tile) {
            int& up = parent[static_cast<std::size_t>(tile)];
            up = parent[static_cast<std::size_t>(up)];  // halves the path for the next look
            tile = up;
        }
        return tile;
    }
    void join(int a, int b) {
        a = root(a);
        b = root(b);
        if (a != b) parent[static_cast<std::size_t>(std::max(a, b))] = std::min(a, b);
    }
};

// Half the neighbours, the ones before a tile in reading order and its west one: between them
// they name every pair of neighbours once, with no list of tiles still to visit.
constexpr std::array<std::array<int, 2>, 4> kEarlierNeighbours = {
    {{-2, 0}, {-1, -1}, {1, -1}, {0, -2}}};

std::vector<int> landmasses(const MapTiles& map, const Layout& layout) {
    const auto land = [&](int tile) {
        return code(map.terrain[static_cast<std::size_t>(tile)]) != kOceanCode;
    };
    const int tiles = static_cast<int>(map.terrain.size());
    Landmasses joined{std::vector<int>(map.terrain.size())};
    for (int tile = 0; tile < tiles; ++tile)
        joined.parent[static_cast<std::size_t>(tile)] = tile;
    for (int tile = 0; tile < tiles; ++tile) {
        if (!land(tile)) continue;
        const int column = layout.doubledColumn(tile);
        const int row = tile / layout.width;
        for (const auto& [deltaX, deltaY] : kEarlierNeighbours) {
            const int next = layout.tileAt(column + deltaX, row + deltaY);
            if (next >= 0 && land(next)) joined.join(tile, next);
        }
    }
    std::vector<int> sizes(map.terrain.size(), 0);
    for (int tile = 0; tile < tiles; ++tile) {
        if (land(tile)) ++sizes[static_cast<std::size_t>(joined.root(tile))];
    }
    std::erase(sizes, 0);
    std::sort(sizes.begin(), sizes.end(), std::greater<>());
    return sizes;
}

bool awayFromEdges(const Layout& layout, int tile) {
    const int row = tile / layout.width;
    const int column = tile % layout.width;
    const bool rows = row >= kSiteSpacing && row < layout.height - kSiteSpacing;
    return rows &&
           (layout.round || (column >= kSiteSpacing && column < layout.width - kSiteSpacing));
}

int citySites(const MapTiles& map, const Layout& layout) {
    // A site taken closes every tile nearer to it than the spacing.
    std::vector<unsigned char> closed(map.terrain.size(), 0);
    constexpr int kReach = 2 * (kSiteSpacing - 1);  // |dx| + |dy| of the farthest closed tile
    int sites = 0;
    for (std::size_t tile = 0; tile < map.terrain.size(); ++tile) {
        const int terrain = code(map.terrain[tile]);
        if (closed[tile] || (terrain != kPlains && terrain != kGrassland)) continue;
        if (!awayFromEdges(layout, static_cast<int>(tile))) continue;
        ++sites;
        const int x = layout.doubledColumn(static_cast<int>(tile));
        const int y = static_cast<int>(tile) / layout.width;
        for (int deltaY = -kReach; deltaY <= kReach; ++deltaY) {
            for (int deltaX = std::abs(deltaY) - kReach; deltaX <= kReach - std::abs(deltaY);
                 deltaX += 2) {
                const int near = layout.tileAt(x + deltaX, y + deltaY);
                if (near >= 0) closed[static_cast<std::size_t>(near)] = 1;
            }
        }
    }
    return sites;
}

std::string share(int part, int whole) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", whole == 0 ? 0.0 : 100.0 * part / whole);
    return text;
}

}  // namespace

int tileDistance(int deltaX, int deltaY) {
    return (std::abs(deltaX) + std::abs(deltaY)) / 2;
}

MapCounts countMap(const MapTiles& map) {
    MapCounts counts;
    counts.width = map.width;
    counts.height = map.height;
    counts.roundWorld = map.extras.roundWorld;
    for (const unsigned char terrain : map.terrain) {
        ++counts.terrains[static_cast<std::size_t>(code(terrain))];
        if ((terrain & kRiverBit) != 0) ++counts.rivers;
    }
    counts.land = static_cast<int>(map.terrain.size()) - counts.terrains[kOceanCode];
    const Layout layout{map.width, map.height, map.extras.roundWorld};
    counts.landmasses = landmasses(map, layout);
    counts.citySites = citySites(map, layout);
    return counts;
}

std::vector<std::string> mapWarnings(const MapCounts& counts) {
    std::vector<std::string> warnings;
    if (counts.terrains[kOceanCode] == 0) warnings.emplace_back("warning: no ocean");
    if (counts.land == 0) {
        warnings.emplace_back("warning: no land");
    } else {
        if (counts.landmasses.size() == 1) warnings.emplace_back("warning: one landmass only");
        if (counts.citySites < kLeastCivilizations) {
            warnings.push_back("warning: room for fewer than 7 civilizations (" +
                               std::to_string(counts.citySites) + " city sites)");
        }
    }
    if (counts.width * counts.height > kOriginalEditionTiles) {
        warnings.emplace_back(
            "warning: more tiles than the original edition's largest maps take; later editions "
            "take up to 32,767");
    }
    return warnings;
}

std::string mapReport(const std::string& name, const MapCounts& counts) {
    const int tiles = counts.width * counts.height;
    std::string out = name + ": " + std::to_string(counts.width) + " x " +
                      std::to_string(counts.height) + ", " + std::to_string(tiles) + " tiles, " +
                      (counts.roundWorld ? "round" : "flat") + " world\n";
    out +=
        "  land: " + share(counts.land, tiles) + " (" + std::to_string(counts.land) + " tiles)\n";
    for (int c = 0; c < kTerrainCodes; ++c) {
        const int n = counts.terrains[static_cast<std::size_t>(c)];
        out += std::string{"  "} + kTerrainNames[static_cast<std::size_t>(c)] + ": " +
               share(n, tiles) + " (" + std::to_string(n) + ")\n";
    }
    out += "  rivers: " + std::to_string(counts.rivers) + " tiles\n";
    out += "  landmasses: " + std::to_string(counts.landmasses.size());
    for (std::size_t i = 0; i < std::min(kLargestShown, counts.landmasses.size()); ++i)
        out += (i == 0 ? "; largest " : ", ") + std::to_string(counts.landmasses[i]);
    out += "\n  city sites: " + std::to_string(counts.citySites) + ", room for " +
           std::to_string(counts.citySites) + " civilizations\n";
    return out;
}

}  // namespace quendral

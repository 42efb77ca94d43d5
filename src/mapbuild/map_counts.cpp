#include "mapbuild/map_counts.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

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
};

int code(unsigned char terrain) {
    return std::min(terrain & kTerrainBits, kOceanCode);
}

// Which landmass each tile joins, as a forest of tiles whose roots stand for their landmass.
// A parent always lies before its child, so a root is its landmass's first tile. The forest is
// kept in the narrowest integers a map's tiles fit: a map's counts are taken on every
// conversion, and a buffer past the allocator's threshold for its own pages cost more in page
// faults than the counting itself.
template <typename Index>
struct Landmasses {
    std::vector<Index> parent;

    Index root(Index tile) {
        while (parent[static_cast<std::size_t>(tile)] != tile) {
            Index& up = parent[static_cast<std::size_t>(tile)];
            up = parent[static_cast<std::size_t>(up)];  // halves the path for the next look
            tile = up;
        }
        return tile;
    }
    // Joins the landmass whose root is `mine` with the one of `tile`; gives the joined root.
    Index join(Index mine, Index tile) {
        const Index other = root(tile);
        if (other == mine) return mine;
        parent[static_cast<std::size_t>(std::max(mine, other))] = std::min(mine, other);
        return std::min(mine, other);
    }
};

// Half the neighbours, the ones before a tile in reading order and its west one: between them
// they name every pair of neighbours once, with no list of tiles still to visit. The west one
// is taken apart, as its root is the one just found.
constexpr std::array<std::array<int, 2>, 3> kRowsAbove = {{{-1, -1}, {1, -1}, {0, -2}}};

template <typename Index>
std::vector<int> landmassesIn(const MapTiles& map, const Layout& layout) {
    const auto land = [&](int tile) {
        return code(map.terrain[static_cast<std::size_t>(tile)]) != kOceanCode;
    };
    const int tiles = static_cast<int>(map.terrain.size());
    Landmasses<Index> joined{std::vector<Index>(map.terrain.size())};
    for (int tile = 0; tile < tiles; ++tile)
        joined.parent[static_cast<std::size_t>(tile)] = static_cast<Index>(tile);
    // By row and column: a division for each tile's place cost more than the joining.
    for (int row = 0, tile = 0; row < layout.height; ++row) {
        Index westRoot = -1;  // the root of the tile before, in this row; -1 for ocean
        for (int column = 0; column < layout.width; ++column, ++tile) {
            if (!land(tile)) {
                westRoot = -1;
                continue;
            }
            // Itself, but for the east edge of a round world, joined at its row's start.
            Index mine = joined.root(static_cast<Index>(tile));
            const int doubled = 2 * column + row % 2;
            if (westRoot >= 0) {
                mine = joined.join(mine, westRoot);
            } else if (const int west = layout.tileAt(doubled - 2, row); west >= 0 && land(west)) {
                mine = joined.join(mine, static_cast<Index>(west));  // round: the east edge
            }
            for (const auto& [deltaX, deltaY] : kRowsAbove) {
                const int next = layout.tileAt(doubled + deltaX, row + deltaY);
                if (next >= 0 && land(next)) mine = joined.join(mine, static_cast<Index>(next));
            }
            westRoot = mine;
        }
    }
    // In reading order each tile's parent is already marked with its landmass, as ~number: a
    // root starts a landmass, every other tile joins its parent's.
    std::vector<int> sizes;
    std::vector<Index>& mark = joined.parent;
    for (int tile = 0; tile < tiles; ++tile) {
        if (!land(tile)) continue;
        const Index up = mark[static_cast<std::size_t>(tile)];
        Index number;
        if (up == tile) {
            number = static_cast<Index>(sizes.size());
            sizes.push_back(0);
        } else {
            number = static_cast<Index>(~mark[static_cast<std::size_t>(up)]);
        }
        ++sizes[static_cast<std::size_t>(number)];
        mark[static_cast<std::size_t>(tile)] = static_cast<Index>(~number);
    }
    std::sort(sizes.begin(), sizes.end(), std::greater<>());
    return sizes;
}

std::vector<int> landmasses(const MapTiles& map, const Layout& layout) {
    if (map.terrain.size() <= static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max()))
        return landmassesIn<std::int16_t>(map, layout);
    return landmassesIn<int>(map, layout);
}

bool awayFromEdges(const Layout& layout, int row, int column) {
    const bool rows = row >= kSiteSpacing && row < layout.height - kSiteSpacing;
    return rows &&
           (layout.round || (column >= kSiteSpacing && column < layout.width - kSiteSpacing));
}

// A site taken at doubled column x of row y closes every tile nearer to it than the spacing.
void closeAround(const Layout& layout, int x, int y, std::vector<unsigned char>& closed) {
    constexpr int kReach = 2 * (kSiteSpacing - 1);  // |dx| + |dy| of the farthest closed tile
    for (int deltaY = -kReach; deltaY <= kReach; ++deltaY) {
        for (int deltaX = std::abs(deltaY) - kReach; deltaX <= kReach - std::abs(deltaY);
             deltaX += 2) {
            const int near = layout.tileAt(x + deltaX, y + deltaY);
            if (near >= 0) closed[static_cast<std::size_t>(near)] = 1;
        }
    }
}

int citySites(const MapTiles& map, const Layout& layout) {
    std::vector<unsigned char> closed(map.terrain.size(), 0);
    int sites = 0;
    for (int y = 0, tile = 0; y < layout.height; ++y) {
        for (int column = 0; column < layout.width; ++column, ++tile) {
            const int terrain = code(map.terrain[static_cast<std::size_t>(tile)]);
            if (closed[static_cast<std::size_t>(tile)]) continue;
            if (terrain != kPlains && terrain != kGrassland) continue;
            if (!awayFromEdges(layout, y, column)) continue;
            ++sites;
            closeAround(layout, 2 * column + y % 2, y, closed);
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

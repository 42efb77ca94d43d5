#include "map/city_sites.h"

#include <cstdlib>
#include <vector>

namespace quendral {
namespace {

constexpr int kPlains = 1;
constexpr int kGrassland = 2;
constexpr int kSiteSpacing = 3;  // the fewest tiles between sites, and from a site to the edge

bool awayFromEdges(const TileLayout& layout, int row, int column) {
    const bool rows = row >= kSiteSpacing && row < layout.height - kSiteSpacing;
    return rows &&
           (layout.round || (column >= kSiteSpacing && column < layout.width - kSiteSpacing));
}

// A site taken at doubled column x of row y closes every tile nearer to it than the spacing.
void closeAround(const TileLayout& layout, int x, int y, std::vector<unsigned char>& closed) {
    constexpr int kReach = 2 * (kSiteSpacing - 1);  // |dx| + |dy| of the farthest closed tile
    for (int deltaY = -kReach; deltaY <= kReach; ++deltaY) {
        for (int deltaX = std::abs(deltaY) - kReach; deltaX <= kReach - std::abs(deltaY);
             deltaX += 2) {
            const int near = layout.tileAt(x + deltaX, y + deltaY);
            if (near >= 0) closed[static_cast<std::size_t>(near)] = 1;
        }
    }
}

}  // namespace

int citySites(const MapTiles& map, const TileLayout& layout, int enough) {
    std::vector<unsigned char> closed(map.terrain.size(), 0);
    int sites = 0;
    for (int y = 0, tile = 0; y < layout.height; ++y) {
        for (int column = 0; column < layout.width; ++column, ++tile) {
            const int terrain = terrainCode(map.terrain[static_cast<std::size_t>(tile)]);
            if (closed[static_cast<std::size_t>(tile)]) continue;
            if (terrain != kPlains && terrain != kGrassland) continue;
            if (!awayFromEdges(layout, y, column)) continue;
            if (++sites == enough) return sites;
            closeAround(layout, 2 * column + y % 2, y, closed);
        }
    }
    return sites;
}

}  // namespace quendral

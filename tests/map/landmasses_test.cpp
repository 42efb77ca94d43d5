#include "map/landmasses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "support/map_tiles.h"

namespace quendral {
namespace {

// The landmasses' sizes by the plainest walk: from every land tile not yet reached, over all
// eight neighbours. What the forest passes over must not change them.
std::vector<int> walkedSizes(const MapTiles& map, const TileLayout& layout) {
    std::vector<char> reached(map.terrain.size(), 0);
    std::vector<int> sizes;
    for (int start = 0; start < static_cast<int>(map.terrain.size()); ++start) {
        if (reached[static_cast<std::size_t>(start)] ||
            !isLand(map.terrain[static_cast<std::size_t>(start)]))
            continue;
        std::vector<int> toVisit{start};
        reached[static_cast<std::size_t>(start)] = 1;
        int size = 0;
        while (!toVisit.empty()) {
            const int tile = toVisit.back();
            toVisit.pop_back();
            ++size;
            const int row = tile / layout.width;
            const int x = 2 * (tile % layout.width) + row % 2;
            for (const auto& [deltaX, deltaY] : kNeighbours) {
                const int next = layout.tileAt(x + deltaX, row + deltaY);
                if (next < 0 || reached[static_cast<std::size_t>(next)] ||
                    !isLand(map.terrain[static_cast<std::size_t>(next)]))
                    continue;
                reached[static_cast<std::size_t>(next)] = 1;
                toVisit.push_back(next);
            }
        }
        sizes.push_back(size);
    }
    std::sort(sizes.begin(), sizes.end(), std::greater<>());
    return sizes;
}

// Random maps of every shape and share of land, flat and round, in both widths of the forest.
TEST(Landmasses, AreThoseAWalkOverEveryNeighbourFinds) {
    std::mt19937 random(1214);
    for (int n = 0; n < 4000; ++n) {
        // Past 32,767 tiles the forest is kept in 32-bit integers, and a walk from the first
        // land tile gives up for the forest past a thousand.
        const bool wide = n % 50 == 0;
        const int width =
            wide ? 200 + static_cast<int>(random() % 20) : 1 + static_cast<int>(random() % 25);
        const int height = wide ? 170 : 1 + static_cast<int>(random() % 25);
        const unsigned landShare = random() % 11;  // in tenths
        MapTiles map = testing::mapOf(width, height, testing::kOceanTile);
        for (unsigned char& tile : map.terrain) {
            if (random() % 10 < landShare) tile = random() % 2 ? testing::kHillsTile : 0x82;
        }
        const TileLayout layout{width, height, random() % 2 == 0};
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height) +
                     (layout.round ? ", round" : ", flat") + ", map " + std::to_string(n));
        const std::vector<int> walked = walkedSizes(map, layout);
        ASSERT_EQ(landmassSizes(map, layout), walked);
        ASSERT_EQ(landmassCount(map, layout), static_cast<int>(walked.size()));
        ASSERT_EQ(oneLandmass(map, layout, landTiles(map)), walked.size() == 1);
    }
}

}  // namespace
}  // namespace quendral

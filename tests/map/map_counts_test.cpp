/*
 * Checks countMap and mapReport on small maps built with mapOf. Landmasses follow the game's
 * adjacency in doubled columns and wrap east to west on round worlds. City sites are plains or
 * grassland kept apart from edges and from one another. The report prints the terrain shares,
 * rivers, landmasses and sites. Each test builds an all-ocean map, places a few tiles and compares
 * what countMap or mapReport returns.
 */
#include "map/map_counts.h"

#include <gtest/gtest.h>

#include "support/map_tiles.h"

namespace quendral {
namespace {

using testing::mapOf;
using testing::Tile;
// Short names for the test tile bytes, used as the fill and the placed tiles below.
constexpr unsigned char kOcean = testing::kOceanTile;
constexpr unsigned char kGrassland = testing::kGrasslandTile;
constexpr unsigned char kHills = testing::kHillsTile;

TEST(Landmasses, FollowTheGamesAdjacencyInEvenAndOddRows) {
    struct Case {
        const char* what;
        Tile first;
        Tile second;
        std::size_t landmasses;
    };
    // In the game's doubled columns a tile of an even row sits at 2 × column, one of an odd
    // row at 2 × column + 1: a diagonal step reaches the row below at columns c - 1 and c from
    // an even row, c and c + 1 from an odd one.
    const Case cases[] = {
        {"even row, down and left", {5, 10, kHills}, {4, 11, kHills}, 1},
        {"even row, straight down", {5, 10, kHills}, {5, 11, kHills}, 1},
        {"even row, down and right is two steps", {5, 10, kHills}, {6, 11, kHills}, 2},
        {"odd row, down and right", {5, 11, kHills}, {6, 12, kHills}, 1},
        {"odd row, down and left is two steps", {5, 11, kHills}, {4, 12, kHills}, 2},
        {"two rows down is one step", {5, 10, kHills}, {5, 12, kHills}, 1},
        {"beside in the same row", {5, 10, kHills}, {6, 10, kHills}, 1},
        {"two columns apart", {5, 10, kHills}, {7, 10, kHills}, 2},
        {"three rows down", {5, 10, kHills}, {5, 13, kHills}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // For example, (5, 10) sits at doubled column 10 and (4, 11) at 9, a diagonal step, while
        // (6, 11) sits at 13, too far for one step; (5, 12) keeps doubled column 10 two rows down,
        // which is a neighbour.
        const MapCounts counts = countMap(mapOf(20, 20, kOcean, {c.first, c.second}));
        EXPECT_EQ(counts.landmasses.size(), c.landmasses);
        // Both tiles are land in every case, so only the landmass count separates joined from
        // apart.
        EXPECT_EQ(counts.land, 2);
    }
}

TEST(Landmasses, ARoundWorldJoinsItsEastAndWestEdges) {
    const std::vector<Tile> islands = {{0, 10, kHills}, {19, 10, kHills}, {19, 11, kHills}};
    // On a flat map (19, 10) at doubled column 38 and (19, 11) at 39 touch, while (0, 10) stands
    // alone; the sizes come largest first.
    EXPECT_EQ(countMap(mapOf(20, 20, kOcean, islands)).landmasses, (std::vector<int>{2, 1}));
    // Round, with 20 columns the doubled width is 40, so doubled column 38 plus 2 wraps to 0 and
    // (0, 10) joins the other two.
    EXPECT_EQ(countMap(mapOf(20, 20, kOcean, islands, true)).landmasses, std::vector<int>{3});
}

TEST(CitySites, PlainsOrGrasslandThreeTilesFromEdgesAndFromOneAnother) {
    struct Case {
        const char* what;
        std::vector<Tile> tiles;
        bool round;
        int sites;
    };
    // Column or row 3 is far enough from an edge and 2 is not; on 20 tiles, 17 is two from the
    // last index 19. Distance counts steps, each covering two doubled columns or two rows: 0 and
    // 36 on a doubled width of 40 are 4 apart across the wrap, two steps, too close for a second
    // site.
    const Case cases[] = {
        {"three from the corner", {{3, 3, kGrassland}}, false, 1},
        {"plains, with a river", {{3, 3, 0x81}}, false, 1},
        {"hills are no site", {{3, 3, kHills}}, false, 0},
        {"too near the top", {{5, 2, kGrassland}}, false, 0},
        {"too near the bottom", {{5, 17, kGrassland}}, false, 0},
        {"too near the west edge", {{2, 5, kGrassland}}, false, 0},
        {"too near the east edge", {{17, 5, kGrassland}}, false, 0},
        {"a round world has no east and west edges", {{0, 5, kGrassland}}, true, 1},
        {"two steps apart in a row", {{5, 6, kGrassland}, {7, 6, kGrassland}}, false, 1},
        {"three steps apart in a row", {{5, 6, kGrassland}, {8, 6, kGrassland}}, false, 2},
        {"four rows down is two steps", {{5, 6, kGrassland}, {5, 10, kGrassland}}, false, 1},
        {"six rows down is three", {{5, 6, kGrassland}, {5, 12, kGrassland}}, false, 2},
        {"near across the round edge", {{0, 6, kGrassland}, {18, 6, kGrassland}}, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(countMap(mapOf(20, 20, kOcean, c.tiles, c.round)).citySites, c.sites);
    }
}

TEST(MapReport, CountsTheTerrainsRiversLandmassesAndSites) {
    // Grassland with a river at (3, 3), plains without resource at (4, 3) beside it, and hills at
    // (10, 5) make 3 land tiles of 200 (1.5%), one river, and landmasses of 2 and 1. The two sites
    // one step apart give a single city site.
    MapTiles map = mapOf(20, 10, kOcean, {{3, 3, 0x82}, {4, 3, 0x41}, {10, 5, kHills}}, true);
    const std::string report = mapReport("isle.mp", countMap(map));
    EXPECT_EQ(report,
              "isle.mp: 20 x 10, 200 tiles, round world\n"
              "  land: 1.5% (3 tiles)\n"
              "  desert: 0.0% (0)\n"
              "  plains: 0.5% (1)\n"
              "  grassland: 0.5% (1)\n"
              "  forest: 0.0% (0)\n"
              "  hills: 0.5% (1)\n"
              "  mountains: 0.0% (0)\n"
              "  tundra: 0.0% (0)\n"
              "  glacier: 0.0% (0)\n"
              "  swamp: 0.0% (0)\n"
              "  jungle: 0.0% (0)\n"
              "  ocean: 98.5% (197)\n"
              "  rivers: 1 tile\n"
              "  landmasses: 2; largest 2, 1\n"
              "  city sites: 1, room for 1 civilization\n");
}

}  // namespace
}  // namespace quendral

/*
 * Tests mapWarnings two ways. The first test pairs hand-built maps with the exact list of warnings
 * each must give. The second draws random maps and only compares the two ways of getting warnings.
 * In both, a MapTiles and its countMap must give identical lists, so that warning from the tiles
 * and warning from their counts never drift apart.
 */
#include "map/map_warnings.h"

#include <gtest/gtest.h>

#include <random>

#include "support/map_tiles.h"

namespace quendral {
namespace {

TEST(MapWarnings, EachConventionBrokenIsSaidAndOnlyThen) {
    const std::string noOcean = "warning: no ocean";
    const std::string noLand = "warning: no land";
    const std::string oneLandmass = "warning: one landmass only";
    const std::string tooLarge =
        "warning: more tiles than the original edition's largest maps take; later editions take "
        "up to 32,767";
    // Grassland rows 4 and 10: two landmasses, each with room for several sites.
    std::vector<testing::Tile> oneContinent;
    // Rows 4 and 10 each run across all 40 columns, and the ocean rows 5 to 9 between them keep
    // them apart. That makes two landmasses, while oneContinent has only row 4.
    std::vector<testing::Tile> twoContinents;
    for (int column = 0; column < 40; ++column) {
        oneContinent.push_back({column, 4, testing::kGrasslandTile});
        twoContinents.push_back({column, 4, testing::kGrasslandTile});
        twoContinents.push_back({column, 10, testing::kGrasslandTile});
    }
    struct Case {
        const char* what;
        MapTiles map;
        std::vector<std::string> warnings;
    };
    // The size cases fix the limit: 10922 x 1 gives only the no-land warning, and one more tile
    // adds tooLarge. The two single hills tiles are two landmasses, so only the city-site warning
    // is expected, with 0 sites.
    const Case cases[] = {
        {"a playable map", testing::mapOf(40, 20, testing::kOceanTile, twoContinents), {}},
        {"all ocean", testing::mapOf(40, 20, testing::kOceanTile), {noLand}},
        {"all grassland", testing::mapOf(40, 20, testing::kGrasslandTile), {noOcean, oneLandmass}},
        {"one continent", testing::mapOf(40, 20, testing::kOceanTile, oneContinent), {oneLandmass}},
        {"two rocks",
         testing::mapOf(40, 20, testing::kOceanTile,
                        {{5, 5, testing::kHillsTile}, {20, 5, testing::kHillsTile}}),
         {"warning: room for fewer than 7 civilizations (0 city sites)"}},
        {"the largest of the first edition",
         testing::mapOf(10922, 1, testing::kOceanTile),
         {noLand}},
        {"one tile more", testing::mapOf(10923, 1, testing::kOceanTile), {noLand, tooLarge}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(mapWarnings(c.map), c.warnings);
        // Running every case through countMap as well means a change to either path must keep both
        // lists equal, in the same order.
        EXPECT_EQ(mapWarnings(countMap(c.map)), c.warnings);
    }
}

// The run counts only as far as the warnings look; --report counts whole. On random maps of
// every shape and share of ocean, flat and round, both must warn alike.
TEST(MapWarnings, AsFarAsTheyLookTheyAgreeWithTheWholeCount) {
    // The fixed seed makes the 3000 maps the same on every run, so the map number in the trace is
    // enough to reproduce a failure. Any change to the order or number of random() calls below
    // changes every later map.
    std::mt19937 random(20261214);
    const unsigned char terrains[] = {0x00, 0x01, 0x02, 0x04, 0x82, 0x41, 0x0A, 0x0B, 0x8A};
    for (int n = 0; n < 3000; ++n) {
        const int width = 1 + static_cast<int>(random() % 30);
        const int height = 1 + static_cast<int>(random() % 30);
        // Example: with share 0, random() % 10 < 0 never holds, so no tile is drawn as ocean. With
        // share 10 it always holds, so every tile is ocean. Shares in between mix the two.
        const unsigned oceanShare = random() % 11;  // in tenths
        // The coin toss on the last argument covers both values of the map's shape flag.
        MapTiles map = testing::mapOf(width, height, testing::kOceanTile, {}, random() % 2 == 0);
        for (unsigned char& tile : map.terrain) {
            // An ocean tile takes one random number and any other tile takes two: a second one
            // picks among the nine terrain bytes.
            tile = random() % 10 < oceanShare ? testing::kOceanTile
                                              : terrains[random() % std::size(terrains)];
        }
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height) + ", map " +
                     std::to_string(n));
        // ASSERT stops at the first map that disagrees, so the trace names exactly one failing
        // map.
        ASSERT_EQ(mapWarnings(map), mapWarnings(countMap(map)));
    }
}

}  // namespace
}  // namespace quendral

/*
 * Checks map/map_reader. terrainIndex maps a tile's terrain byte to the picture index that paints
 * it. terrainIndices converts a whole map to indices and counts what the picture loses. readMap
 * parses a map's bytes into its size, terrain bytes and the header extras a picture cannot keep.
 * readMapFile loads a file and caps its size. MapBuilder builds the map bytes, with defaults the
 * cases change one field at a time.
 */
#include "map/map_reader.h"

#include <gtest/gtest.h>

#include <map>

#include "mapbuild/map_file.h"
#include "support/map_builder.h"
#include "support/temp_dir.h"

namespace quendral {
namespace {

using testing::MapBuilder;

// The index that paints each terrain byte the game knows, by its meaning: the low four bits
// the terrain (0 desert ... 9 jungle, 10 ocean), bit 0x80 a river.
const std::map<int, int> kIndexOfTerrain = {
    {0x00, 11}, {0x01, 3},  {0x02, 10}, {0x03, 2},  {0x04, 7},  {0x05, 8},  {0x06, 6},
    {0x07, 15}, {0x08, 9},  {0x09, 1},  {0x0A, 0},  {0x80, 20}, {0x81, 14}, {0x82, 12},
    {0x83, 16}, {0x84, 18}, {0x85, 19}, {0x86, 17}, {0x87, 21}, {0x88, 13}, {0x89, 5},
};

TEST(TerrainIndex, EveryTerrainByteGivesTheIndexThatWritesItsTerrainAndRiver) {
    // Every one of the 256 bytes is checked against the table, so a byte that no index writes is
    // covered too.
    for (int byte = 0; byte < 256; ++byte) {
        // Bit 0x40 and the undocumented bits 0x10 and 0x20 are dropped; what no index
        // writes (terrain codes 11 to 15, ocean with a river) becomes ocean.
        const auto known = kIndexOfTerrain.find(byte & 0x8F);
        // For example 0xC2 masks to 0x82, grassland with a river, index 12; 0x8A, ocean with a
        // river, is not in the table and falls back to 0.
        const int expected = known == kIndexOfTerrain.end() ? 0 : known->second;
        EXPECT_EQ(terrainIndex(static_cast<unsigned char>(byte)), expected) << "byte " << byte;
    }
}

TEST(TerrainIndex, EachIndexReadsBackFromTheByteItWrites) {
    const TerrainTable table = terrainTable();
    for (int i = 0; i < kTerrainKinds; ++i) {
        // Index 4 writes ocean as index 0 does, and ocean reads back as 0.
        EXPECT_EQ(terrainIndex(table[static_cast<std::size_t>(i)][0]), i == 4 ? 0 : i)
            << "index " << i;
    }
}

TEST(TerrainIndices, CountWhatThePictureCannotCarry) {
    MapTiles map{4, 3, {}, {}};
    map.terrain = {
        0x0A, 0x4A, 0xCA, 0x8A,  // ocean: plain, without resource, both with a river
        0x0B, 0x4F, 0x8C, 0x02,  // codes 11 to 15, one without resource, one with a river
        0x42, 0xC2, 0x82, 0x12,  // grassland, bit 0x10 set on the last
    };
    // Indices: the seven oceans and unknown codes read 0, 0x02, 0x42 and 0x12 read 10, and 0xC2
    // and 0x82 read 12. Losses overlap: 0xCA counts as both without resource and ocean with a
    // river, and 0x4F as both without resource and unknown, which gives 5, 3 and 2.
    const MapIndices out = terrainIndices(map);
    EXPECT_EQ(out.indices, std::string("\0\0\0\0\0\0\0\x0A\x0A\x0C\x0C\x0A", 12));
    EXPECT_EQ(out.losses, (TerrainLosses{.noResource = 5, .unknownTerrain = 3, .oceanRiver = 2}));
}

TEST(ReadMap, TakesEachTilesTerrainByteAndIgnoresTheRest) {
    MapBuilder game;
    game.width = 21;
    game.height = 53;
    // The terrain fills every byte value in turn, so readMap must pass each byte on unchanged,
    // whatever its bits.
    game.terrain = [](int x, int y) { return (x * 7 + y * 13) % 256; };
    game.rest = "\x35\x7F\x01\x02\xF1";  // improvements, continents, ownership
    // 300 bytes after the last tile record, which readMap must ignore.
    game.after = std::string(300, '\x11');
    const auto map = readMap(game.bytes());
    ASSERT_TRUE(map.has_value()) << map.error();
    EXPECT_EQ(map->width, 21);
    EXPECT_EQ(map->height, 53);
    ASSERT_EQ(map->terrain.size(), 21u * 53);
    for (int y = 0; y < 53; ++y) {
        for (int x = 0; x < 21; ++x)
            ASSERT_EQ(map->terrain[static_cast<std::size_t>(y * 21 + x)], game.terrain(x, y));
    }
    // Cutting those trailing bytes off gives the same terrain, so they never shift the records.
    EXPECT_EQ(readMap(game.bytes().substr(0, game.bytes().size() - 300)).value().terrain,
              map->terrain);
}

TEST(ReadMap, TellsTheHeaderFieldsAPictureCannotKeep) {
    struct Case {
        const char* what;
        std::function<void(MapBuilder&)> change;
        MapExtras extras;
    };
    // Each case's extras are, in order, start positions, round world and resource seed. Only a
    // changed start, shape 0, or a seed other than the writer's or 0 sets a flag; shape 2 and seed
    // 0 set none.
    const Case cases[] = {
        {"as the map writer writes it", [](MapBuilder&) {}, {}},
        {"one start position's X", [](MapBuilder& m) { m.starts[3] = '\x00'; }, {true}},
        {"one start position's Y", [](MapBuilder& m) { m.starts[83] = '\x10'; }, {true}},
        {"a round world", [](MapBuilder& m) { m.shape = 0; }, {false, true}},
        {"another flat world", [](MapBuilder& m) { m.shape = 2; }, {}},
        {"seed 0, also random", [](MapBuilder& m) { m.seed = 0; }, {}},
        {"seed 17", [](MapBuilder& m) { m.seed = 17; }, {false, false, true}},
        {"seed 65", [](MapBuilder& m) { m.seed = 65; }, {false, false, true}},
        {"all three",
         [](MapBuilder& m) {
             m.starts.replace(0, 4, std::string("\x05\x00\x09\x00", 4));
             m.shape = 0;
             m.seed = -3;
         },
         {true, true, true}},
    };
    for (const Case& c : cases) {
        MapBuilder game;
        c.change(game);
        const auto map = readMap(game.bytes());
        ASSERT_TRUE(map.has_value()) << c.what;
        EXPECT_EQ(map->extras.startPositions, c.extras.startPositions) << c.what;
        EXPECT_EQ(map->extras.roundWorld, c.extras.roundWorld) << c.what;
        EXPECT_EQ(map->extras.resourceSeed, c.extras.resourceSeed) << c.what;
    }
}

TEST(ReadMapFile, TakesNoMoreThanTheLargestMapAndRefusesWhatIsNotAFile) {
    testing::TemporaryDirectory directory;
    const std::string big(kLargestMapBytes + 5000, 'x');
    // A file 5000 bytes past kLargestMapBytes is read only up to that limit.
    EXPECT_EQ(readMapFile(directory.write("big.mp", big)).value(), big.substr(0, kLargestMapBytes));
    std::filesystem::create_directory(directory.file("folder.mp"));
    // A directory is refused with its own message rather than read as an empty file.
    EXPECT_EQ(readMapFile(directory.file("folder.mp")).error(),
              directory.file("folder.mp") + " is not a regular file.  Conversion aborted.");
    EXPECT_EQ(readMapFile(directory.file("missing.mp")).error(),
              "Could not open " + directory.file("missing.mp") + ": No such file or directory.");
}

}  // namespace
}  // namespace quendral

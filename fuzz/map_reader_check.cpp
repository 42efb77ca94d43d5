/*
 * Holds the map reader to its promises on arbitrary bytes. A refusal must give a reason; an
 * accepted map must have a size within the limits, one terrain byte per tile taken from that
 * tile's record, and indices and loss counts in range. Its indices are then written out as a fresh
 * map, which must read back to the same indices with nothing lost. The checks run in that order,
 * so the indices are bounded before writtenMap looks each one up in the terrain table.
 */
#include "map_reader_check.h"

#include <cstdio>
#include <cstdlib>

#include "map/map_reader.h"
#include "mapbuild/map_file.h"

namespace quendral::fuzzing {
namespace {

// Aborting makes libFuzzer keep the input as a crash, and the line printed first names the broken
// promise.
[[noreturn]] void broken(const std::string& label, const std::string& promise) {
    std::fprintf(stderr, "%s: %s\n", label.c_str(), promise.c_str());
    std::abort();
}

// The map the writer makes from a picture of these indices.
std::string writtenMap(int width, int height, const std::string& indices) {
    const TerrainTable table = terrainTable();
    // The header for the size and kFillerBytes of 0xFF come first, then one terrain-table record
    // per index in order, so tile i begins at kMapHeaderBytes + kFillerBytes + kTileBytes * i, the
    // offset checkTiles reads.
    std::string map = mapHeader(width, height) + std::string(kFillerBytes, '\xFF');
    for (const char index : indices) {
        const TileRecord& record = table[static_cast<unsigned char>(index)];
        map.append(record.begin(), record.end());
    }
    return map;
}

void checkTiles(std::string_view bytes, const MapTiles& map, const std::string& label) {
    if (!withinLimits(map.width, map.height)) broken(label, "a size outside the limits");
    const auto tiles = static_cast<std::size_t>(map.width) * map.height;
    if (map.terrain.size() != tiles) broken(label, "not one terrain byte per tile");
    // Checked before the loop so that every bytes[at] it reads lies inside the input.
    if (bytes.size() < kMapHeaderBytes + kFillerBytes + kTileBytes * tiles) {
        broken(label, "tiles read past the end of the bytes");
    }
    for (std::size_t i = 0; i < tiles; ++i) {
        const auto at = kMapHeaderBytes + kFillerBytes + kTileBytes * i;
        if (map.terrain[i] != static_cast<unsigned char>(bytes[at])) {
            broken(label, "a terrain byte not from its tile's record");
        }
    }
}

void checkIndices(const MapTiles& map, const MapIndices& out, const std::string& label) {
    for (const char index : out.indices) {
        const auto i = static_cast<unsigned char>(index);
        if (i >= kTerrainKinds || i == 4) broken(label, "an index outside 0 to 21, or 4");
    }
    const auto tiles = static_cast<int>(map.terrain.size());
    const TerrainLosses& lost = out.losses;
    if (lost.noResource > tiles || lost.unknownTerrain + lost.oceanRiver > tiles) {
        broken(label, "more losses than tiles");
    }
}

}  // namespace

void checkMapReader(std::string_view bytes, const std::string& label) {
    const auto map = readMap(bytes);
    if (!map) {
        if (map.error().empty()) broken(label, "a refusal without a reason");
        return;
    }
    checkTiles(bytes, *map, label);
    const MapIndices out = terrainIndices(*map);
    checkIndices(*map, out, label);

    // Only the size's header and filler come before the written tiles, so the reread must show no
    // start positions, round world or resource seed.
    const std::string again = writtenMap(map->width, map->height, out.indices);
    const auto reread = readMap(again);
    if (!reread) broken(label, "the written map of its picture is refused: " + reread.error());
    const MapIndices second = terrainIndices(*reread);
    if (second.indices != out.indices) broken(label, "its picture does not survive a round trip");
    if (second.losses != TerrainLosses{}) broken(label, "a written map loses something");
    const MapExtras& extras = reread->extras;
    if (extras.startPositions || extras.roundWorld || extras.resourceSeed) {
        broken(label, "a written map has header extras");
    }
}

}  // namespace quendral::fuzzing

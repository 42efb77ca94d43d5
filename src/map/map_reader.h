#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "format/expected.h"
#include "format/map_layout.h"
#include "platform/file_error.h"
#include "platform/folder.h"

// Reads a map file back, whoever wrote it: this tool, the game or another editor. Of the
// header it keeps the size and notes what a picture cannot carry; of each tile record only
// the terrain byte, since the game rebuilds the other five bytes.
namespace quendral {

// What the header holds beyond the size, which the map writer always writes the same way.
struct MapExtras {
    bool startPositions = false;  // some of the 21 start positions is set
    bool roundWorld = false;      // the east and west edges meet
    bool resourceSeed = false;    // a seed other than 0 or 1, the game's "pick one at random"
};

struct MapTiles {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> terrain;  // each tile's terrain byte, top row first
    MapExtras extras;
};

// The first bytes of the file at `path` (in `folder`, see platform::Folder), as many as a map
// within the limits takes, or the message saying why not. Anything but a regular file is
// refused at once, never waited on.
Expected<std::string, std::string> readMapFile(const platform::Folder& folder,
                                               const std::string& path);
inline Expected<std::string, std::string> readMapFile(const std::string& path) {
    return readMapFile(platform::Folder{}, path);
}
// The same bytes, or the file layer's failure, for a caller that words it in its own terms.
Expected<std::string, platform::FileError> readMapBytes(const platform::Folder& folder,
                                                        const std::string& path);

// The map in `bytes`, or why they are not one, as a clause ("the file is empty").
Expected<MapTiles, std::string> readMap(std::string_view bytes);

// A map's size as its header gives it.
struct MapSize {
    int width = 0;
    int height = 0;
    std::size_t bytes = 0;  // what its header and tile records take
};

// The size given by `head`, a map file's first bytes (its header where the file holds it),
// when it agrees with itself, lies within the limits and fits the file's `length`; or why
// the file is not a map, as readMap says it.
Expected<MapSize, std::string> readMapSize(std::string_view head, std::size_t length);

// What of the tiles' terrain bytes a picture cannot carry, in tiles.
struct TerrainLosses {
    int noResource = 0;      // bit 0x40, no special resource: dropped
    int unknownTerrain = 0;  // terrain codes 11 to 15, which no terrain has: made ocean
    int oceanRiver = 0;      // ocean with a river, which no index writes: made plain ocean
    bool operator==(const TerrainLosses&) const = default;
};

struct MapIndices {
    std::string indices;  // each tile's terrain index as one byte, top row first
    TerrainLosses losses;
};

// The terrain index whose tile record writes this terrain byte's terrain and river, the lower
// one where two do (ocean gives 0). Bit 0x40 is dropped; a terrain or river no index writes
// gives ocean.
int terrainIndex(unsigned char terrainByte);

// Each tile's terrain index, and what was lost on the way.
MapIndices terrainIndices(const MapTiles& map);

}  // namespace quendral

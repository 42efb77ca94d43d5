#pragma once

#include <string>
#include <vector>

#include "format/map_layout.h"
#include "support/map_builder.h"

// The maps whose previews were drawn once by the Qt preview program that came before the
// preview writer, kept as PNG files in tests/data/previews: NAME.game.png and NAME.flat.png.
namespace quendral::testing {

struct ReferenceMap {
    std::string name;
    MapBuilder map;
};

inline std::vector<ReferenceMap> referenceMaps() {
    std::vector<ReferenceMap> maps;
    // Every terrain byte there is, rivers, resources and codes no terrain has among them, on
    // an odd number of rows.
    MapBuilder everyByte;
    everyByte.width = 23;
    everyByte.height = 47;
    everyByte.terrain = [](int x, int y) { return (x * 7 + y * 13) % 256; };
    maps.push_back({"every-byte", everyByte});
    // An even number of rows, each terrain with and without its river in bands.
    MapBuilder bands;
    bands.width = 20;
    bands.height = 50;
    bands.terrain = [](int x, int y) {
        return kTerrainBytes[static_cast<std::size_t>(x / 3 + 2 * (y / 4)) % kTerrainBytes.size()];
    };
    maps.push_back({"bands", bands});
    // The widest map the game takes, in blocks so that its reference stays small.
    MapBuilder widest;
    widest.width = 500;
    widest.height = 65;
    widest.terrain = [](int x, int y) {
        return kTerrainBytes[static_cast<std::size_t>(x / 9 + 5 * (y / 5)) % kTerrainBytes.size()];
    };
    maps.push_back({"widest", widest});
    return maps;
}

}  // namespace quendral::testing

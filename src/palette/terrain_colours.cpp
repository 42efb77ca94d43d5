/*
 * Names a map tile's terrain byte in words, in the same terrain order as the colour table, adding
 * " with river" when the river bit is set.
 */
#include "palette/terrain_colours.h"

#include <string_view>

namespace quendral::palette {
namespace {

constexpr std::array<std::string_view, kTerrainNames> kNames = {
    "desert", "plains",  "grassland", "forest", "hills", "mountains",
    "tundra", "glacier", "swamp",     "jungle", "ocean"};

}  // namespace

std::string terrainName(unsigned char terrainByte) {
    const std::size_t kind = terrainByte & kTerrainBits;
    // A masked number past the eleven names reads as unknown, whether or not its river bit is set.
    if (kind >= kNames.size()) return "unknown";
    std::string name{kNames[kind]};
    if ((terrainByte & kRiverBit) != 0) name += " with river";
    return name;
}

}  // namespace quendral::palette

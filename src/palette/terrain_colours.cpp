#include "palette/terrain_colours.h"

#include <string_view>

namespace quendral::palette {
namespace {

constexpr std::array<std::string_view, kTerrainNames> kNames = {
    "desert", "plains",  "grassland", "forest", "hills", "mountains",
    "tundra", "glacier", "swamp",     "jungle", "ocean"};

}  // namespace

std::string terrainname(unsigned char terrainbyte) {
    const std::size_t kind = terrainbyte & kTerrainBits;
    if (kind >= kNames.size()) return "unknown";
    std::string name{kNames[kind]};
    if ((terrainbyte & kRiverBit) != 0) name += " with river";
    return name;
}

}  // namespace quendral::palette

#include "palette/terrain_colours.h"

#include <array>
#include <string_view>

#include "mapbuild/map_file.h"

namespace quendral::palette {
namespace {

struct Terrain {
    std::string_view name;
    Rgb colour;
};

constexpr std::array<Terrain, kTerrainNames> kTerrains = {{
    {"desert", {232, 208, 140}},
    {"plains", {200, 192, 88}},
    {"grassland", {104, 184, 72}},
    {"forest", {28, 112, 44}},
    {"hills", {160, 124, 72}},
    {"mountains", {128, 118, 112}},
    {"tundra", {168, 180, 160}},
    {"glacier", {244, 248, 252}},
    {"swamp", {84, 112, 88}},
    {"jungle", {40, 152, 112}},
    {"ocean", {40, 88, 176}},
}};

unsigned char shade(unsigned char c) {
    return static_cast<unsigned char>(c * 13 / 16);
}

}  // namespace

Rgb terraincolour(unsigned char terrainbyte) {
    const std::size_t kind = terrainbyte & 0x0F;
    if (kind >= kTerrains.size()) return {};
    const Rgb base = kTerrains[kind].colour;
    if ((terrainbyte & kNoResource) == 0) return base;
    return {shade(base.red), shade(base.green), shade(base.blue)};
}

Rgb indexcolour(int value) {
    const TerrainTable table = terraintable();
    const int index = value >= 0 && value < kTerrainKinds ? value : 0;
    return terraincolour(table[static_cast<std::size_t>(index)][0]);
}

std::string terrainname(unsigned char terrainbyte) {
    const std::size_t kind = terrainbyte & 0x0F;
    if (kind >= kTerrains.size()) return "unknown";
    std::string name{kTerrains[kind].name};
    if ((terrainbyte & kNoResource) != 0) name += ", no resource";
    return name;
}

}  // namespace quendral::palette

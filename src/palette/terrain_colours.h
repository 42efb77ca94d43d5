#pragma once

#include <array>
#include <string>

#include "format/map_layout.h"
#include "palette/rgb.h"

// The colour each terrain shows in a template's colour table and in a map preview, and by
// which --colours reads a picture. All take their colours from here, so a painted template,
// the map made from it and the preview of that map agree.
namespace quendral::palette {

inline constexpr int kTerrainNames = 11;

// The blue of the preview's river mark, toward which a river tile's colour is moved.
inline constexpr Rgb kRiverBlue = {0, 96, 255};

inline constexpr std::array<Rgb, kTerrainNames> kTerrainColours = {{
    {232, 208, 140},  // desert
    {200, 192, 88},   // plains
    {104, 184, 72},   // grassland
    {28, 112, 44},    // forest
    {160, 124, 72},   // hills
    {128, 118, 112},  // mountains
    {168, 180, 160},  // tundra
    {244, 248, 252},  // glacier
    {84, 112, 88},    // swamp
    {40, 152, 112},   // jungle
    {40, 88, 176},    // ocean
}};

// A river tile keeps its terrain's look, moved 3/8 of the way toward river blue: far enough to
// stand apart from every other terrain colour, near enough to read as that terrain.
constexpr unsigned char towardRiver(unsigned char channel, unsigned char river) {
    return static_cast<unsigned char>((5 * channel + 3 * river) / 8);
}

// The colour of a map tile's terrain byte. A terrain number without a name (11 to 15) is black.
constexpr Rgb terrainColour(unsigned char terrainByte) {
    const std::size_t kind = terrainByte & kTerrainBits;
    if (kind >= kTerrainColours.size()) return {};
    const Rgb base = kTerrainColours[kind];
    if ((terrainByte & kRiverBit) == 0) return base;
    return {towardRiver(base.red, kRiverBlue.red), towardRiver(base.green, kRiverBlue.green),
            towardRiver(base.blue, kRiverBlue.blue)};
}

// The colour of a picture's pixel value: values above 21 make ocean, as index 0 does.
constexpr Rgb indexColour(int value) {
    const int index = value >= 0 && value < kTerrainKinds ? value : 0;
    return terrainColour(kTerrainBytes[static_cast<std::size_t>(index)]);
}

// "grassland", or "grassland with river"; "unknown" for a terrain number without a name.
std::string terrainName(unsigned char terrainByte);

}  // namespace quendral::palette

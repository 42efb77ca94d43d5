#pragma once

#include <string>

// The colour each terrain shows in a template's colour table and in a map preview. Both take
// their colours from here, so a painted template and the preview of its map agree.
namespace quendral::palette {

struct Rgb {
    unsigned char red = 0;
    unsigned char green = 0;
    unsigned char blue = 0;
    bool operator==(const Rgb&) const = default;
};

// The low four bits of a terrain byte name the terrain; this bit marks a tile without resource.
inline constexpr unsigned char kNoResource = 0x80;
inline constexpr int kTerrainNames = 11;

// The colour of a map tile's terrain byte; a no-resource tile is a darker shade of its terrain.
// A terrain number without a name (11 to 15) is black.
Rgb terraincolour(unsigned char terrainbyte);

// The colour of a picture's pixel value: values above 21 make ocean, as index 0 does.
Rgb indexcolour(int value);

// "grassland", or "grassland, no resource"; "unknown" for a terrain number without a name.
std::string terrainname(unsigned char terrainbyte);

}  // namespace quendral::palette

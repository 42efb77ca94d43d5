#pragma once

#include <cstdint>
#include <span>

#include "palette/rgb.h"

// Which terrain a colour stands for when a picture is read by colour: the terrain index whose
// template colour is nearest, by the plain distance in RGB, the square root of the summed
// squares of the red, green and blue differences. Of two terrain colours as near, the lower
// index wins, so the ocean colour, shared by indices 0 and 4, gives 0.
namespace quendral::palette {

constexpr int distanceSquared(Rgb a, Rgb b) {
    const int red = a.red - b.red;
    const int green = a.green - b.green;
    const int blue = a.blue - b.blue;
    return red * red + green * green + blue * blue;
}

// A colour farther than this from every terrain colour was not painted in one. The terrain
// colours lie at least twice as far apart, so a colour within it of one terrain colour is
// nearer to it than to any other.
inline constexpr int kFarDistance = 15;

struct Match {
    int index = 0;            // the terrain index, 0 to 21
    int distanceSquared = 0;  // the squared distance to its colour
};

Match nearestTerrain(Rgb colour);

inline bool isFar(const Match& match) {
    return match.distanceSquared > kFarDistance * kFarDistance;
}

// Whether a colour is exactly one of the terrain colours.
bool templateColour(Rgb colour);
// How many of `count` 24-bit pixels stored blue, green, red are exactly a terrain colour; adds
// a bit per terrain index they show to `terrains`.
std::int64_t exactTerrains(const unsigned char* pixels, std::size_t count, std::uint32_t& terrains);

// The terrain index a colour is exactly the colour of (of two, the lower), or -1.
int exactTerrain(Rgb colour);

// nearestTerrain() for a row of 24-bit pixels stored blue, green, red; yields how many are far.
std::int64_t nearestTerrains(const unsigned char* pixels, std::span<std::uint16_t> indices);

}  // namespace quendral::palette

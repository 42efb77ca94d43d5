#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "format/picture_limits.h"

// The game's map file: a header of seven 16-bit fields, 84 filler bytes 0xFF, then one 6-byte
// tile record per tile, top row first. A tile record's first byte is its terrain byte.
namespace quendral {

inline constexpr int kTerrainKinds = 22;
inline constexpr int kTileBytes = 6;
inline constexpr int kMapHeaderBytes = 14;
inline constexpr int kFillerBytes = 84;
inline constexpr int kTilesStart = kMapHeaderBytes + kFillerBytes;

// In a terrain byte, the low four bits name the terrain, one bit puts a river on the tile and
// one marks a tile without a special resource.
inline constexpr unsigned char kTerrainBits = 0x0F;
inline constexpr unsigned char kNoResourceBit = 0x40;
inline constexpr unsigned char kRiverBit = 0x80;

// The terrain byte each terrain index writes.
inline constexpr std::array<unsigned char, kTerrainKinds> kTerrainBytes = {
    10, 9, 3, 1, 10, 137, 6, 4, 5, 8, 2, 0, 130, 136, 129, 7, 131, 134, 132, 133, 128, 135};

using TileRecord = std::array<unsigned char, kTileBytes>;
using TerrainTable = std::array<TileRecord, kTerrainKinds>;

// The tile record each terrain index writes.
TerrainTable terrainTable();

// The 14 header bytes for a map of width x height tiles.
std::string mapHeader(int width, int height);

// The most bytes a map within the picture limits takes.
inline constexpr std::size_t kLargestMapBytes = kTilesStart + std::size_t{kTileBytes} * kMaxArea;

}  // namespace quendral

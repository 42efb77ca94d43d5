#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "mapbuild/run.h"

// The map file <base>.mp: a header of seven 16-bit fields, 84 filler bytes 0xFF, then one
// 6-byte tile record per pixel, top row first.
namespace quendral {

inline constexpr std::string_view kCreatingText = "Creating CivII map file...";
inline constexpr std::string_view kOverwriteQuestion = ".mp already exists.  Overwrite this file?";
inline constexpr std::string_view kOverwriteTitle = "Overwrite?";

inline constexpr int kTerrainKinds = 22;
inline constexpr int kTileBytes = 6;
inline constexpr int kMapHeaderBytes = 14;
inline constexpr int kFillerBytes = 84;

// The terrain byte each terrain index writes: the low four bits the terrain, 0x80 a river.
inline constexpr std::array<unsigned char, kTerrainKinds> kTerrainBytes = {
    10, 9, 3, 1, 10, 137, 6, 4, 5, 8, 2, 0, 130, 136, 129, 7, 131, 134, 132, 133, 128, 135};

using TileRecord = std::array<unsigned char, kTileBytes>;
using TerrainTable = std::array<TileRecord, kTerrainKinds>;

TerrainTable terraintable();

// The 14 header bytes for a map of width x height tiles.
std::string mapheader(int width, int height);

// Reads the closed grid file, writes the map file (asking before it replaces a non-empty
// one), deletes the grid file and shows the completion text. The new map is written under a
// temporary name and takes the old one's place only once it is complete, so a failure never
// costs the user the map they had.
RunOutcome writemap(Run& run);

}  // namespace quendral

/*
 * Reads a map file's bytes and checks the header's sizes against each other, against the picture
 * limits and against the file's length. It then copies the terrain byte of each tile record into a
 * MapTiles, along with flags read from the header and the filler after it. readMapSize() is the
 * check that readMap() runs first; it takes the head and the full length separately, so a file can
 * be tested from its head alone. terrainIndex() and terrainIndices() turn terrain bytes into
 * terrain table indices and count the bytes that carry a no-resource bit, a code above ocean, or a
 * river on ocean.
 */
#include "map/map_reader.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "format/byte_fields.h"
#include "format/picture_limits.h"
#include "platform/buffered_file.h"
#include "platform/failure.h"

namespace quendral {
namespace {

constexpr std::string_view kEmptyMap = "the file is empty";
constexpr std::string_view kShortHeader = "it is too short for a map's 98-byte header";

constexpr unsigned char kOcean = 10;  // the highest terrain code the game names
constexpr unsigned char kNoStartPosition = 0xFF;

// The header's 16-bit field at `offset`, unsigned: a negative size is as wrong as a huge one.
int field(std::string_view bytes, std::size_t offset) {
    return static_cast<std::uint16_t>(readInt16(bytes.substr(offset, 2)));
}

std::string disagreeing(int doubleWidth, int height, int tiles) {
    return "its header's sizes disagree (twice the width " + std::to_string(doubleWidth) +
           ", height " + std::to_string(height) + ", tiles " + std::to_string(tiles) + ")";
}

std::string outsideLimits(int width, int height) {
    return "its size, " + std::to_string(width) + " x " + std::to_string(height) +
           ", is outside the picture limits (" + std::string{kLimitsText} + ")";
}

std::string cutShort(int width, int height, std::size_t needed, std::size_t length) {
    return "it is shorter than its header says (" + std::to_string(width) + " x " +
           std::to_string(height) + " tiles take " + std::to_string(needed) +
           " bytes; the file has " + std::to_string(length) + ")";
}

// Start positions count as present when any filler byte differs from the no-start byte; the world
// is round when the shape field is zero; and a resource seed counts as set unless it is 0 or 1.
MapExtras extras(std::string_view bytes) {
    const std::string_view starts = bytes.substr(kMapHeaderBytes, kFillerBytes);
    const int seed = field(bytes, 8);
    return {
        .startPositions =
            std::any_of(starts.begin(), starts.end(),
                        [](char c) { return c != static_cast<char>(kNoStartPosition); }),
        .roundWorld = field(bytes, 6) == 0,
        .resourceSeed = seed != 0 && seed != 1,
    };
}

// For each terrain byte without bit 0x40, the index whose record writes it; -1 for none.
std::array<int, 256> writtenBy() {
    std::array<int, 256> index{};
    index.fill(-1);
    const TerrainTable table = terrainTable();
    for (int i = kTerrainKinds - 1; i >= 0; --i)
        index[table[static_cast<std::size_t>(i)][0]] = i;  // the lower index wins
    return index;
}

}  // namespace

Expected<std::string, platform::FileError> readMapBytes(const platform::Folder& folder,
                                                        const std::string& path) {
    auto file = platform::BufferedFile::openForReading(folder, path);
    if (!file) return Unexpected{file.error()};
    return file->read(kLargestMapBytes);
}

Expected<std::string, std::string> readMapFile(const platform::Folder& folder,
                                               const std::string& path) {
    auto bytes = readMapBytes(folder, path);
    if (!bytes) return Unexpected{fileFailureText(bytes.error())};
    return std::move(*bytes);
}

Expected<MapSize, std::string> readMapSize(std::string_view head, std::size_t length) {
    if (length == 0) return Unexpected{std::string{kEmptyMap}};
    // Both the bytes passed and the stated length must reach kTilesStart, so a head cut shorter
    // than that fails even when the file itself is longer.
    if (length < kTilesStart || head.size() < kTilesStart) {
        return Unexpected{std::string{kShortHeader}};
    }
    const int doubleWidth = field(head, 0);
    const int height = field(head, 2);
    const int tiles = field(head, 4);
    const int width = doubleWidth / 2;
    // For example, a doubled width of 160, a height of 50 and 4000 tiles pass, since 80 times 50
    // is 4000; a doubled width of 161 fails whatever the other fields say.
    if (doubleWidth % 2 != 0 || std::int64_t{width} * height != tiles) {
        return Unexpected{disagreeing(doubleWidth, height, tiles)};
    }
    if (!withinLimits(width, height)) return Unexpected{outsideLimits(width, height)};
    const std::size_t needed =
        kTilesStart + std::size_t{kTileBytes} * static_cast<std::size_t>(tiles);
    // Bytes past the last tile record are allowed; only a file shorter than the records its header
    // declares is refused.
    if (length < needed) return Unexpected{cutShort(width, height, needed, length)};
    return MapSize{width, height, needed};
}

Expected<MapTiles, std::string> readMap(std::string_view bytes) {
    auto size = readMapSize(bytes, bytes.size());
    if (!size) return Unexpected{size.error()};
    MapTiles map{size->width, size->height, {}, extras(bytes)};
    map.terrain.resize(static_cast<std::size_t>(size->width) *
                       static_cast<std::size_t>(size->height));
    // Only the first byte of each tile record is kept. The loop ends at the byte count that
    // readMapSize() derived from the same tile count used for the resize, so it fills terrain
    // exactly.
    for (std::size_t tile = 0, at = kTilesStart; at < size->bytes; ++tile, at += kTileBytes)
        map.terrain[tile] = static_cast<unsigned char>(bytes[at]);
    return map;
}

int terrainIndex(unsigned char terrainByte) {
    static const std::array<int, 256> kWrittenBy = writtenBy();
    // Every bit except the terrain and river bits is cleared before the look-up, and a byte that
    // no record writes maps to index 0.
    const int index = kWrittenBy[terrainByte & (kTerrainBits | kRiverBit)];
    return index < 0 ? 0 : index;
}

MapIndices terrainIndices(const MapTiles& map) {
    MapIndices out;
    out.indices.reserve(map.terrain.size());
    for (const unsigned char byte : map.terrain) {
        out.indices.push_back(static_cast<char>(terrainIndex(byte)));
        const unsigned char code = byte & kTerrainBits;
        if ((byte & kNoResourceBit) != 0) ++out.losses.noResource;
        // Codes above ocean and ocean tiles with a river are counted apart from each other; the
        // no-resource bit is counted on any tile, alongside either.
        if (code > kOcean) {
            ++out.losses.unknownTerrain;
        } else if (code == kOcean && (byte & kRiverBit) != 0) {
            ++out.losses.oceanRiver;
        }
    }
    return out;
}

}  // namespace quendral

/*
 * Reads what a map's header and tile records hold beyond terrain into MapSettings, from bytes in
 * memory or from an open file. Both paths first let readMapSize check the header against the
 * length. settingsOfHeader then takes the size, world shape, seed and start positions, and sizes
 * the terrain and improvements vectors. keepTileBytes fills those vectors from whole tile records.
 * The file path reads only the header, then peeks and skips the records in chunks.
 */
#include "map/map_settings.h"

#include <algorithm>

#include "format/byte_fields.h"
#include "format/map_layout.h"
#include "map/map_reader.h"

namespace quendral {
namespace {

constexpr std::size_t kShapeOffset = 6;
constexpr std::size_t kSeedOffset = 8;
// The 21 x coordinates follow the header as int16s, and the 21 y coordinates follow them: slot i's
// x is at kMapHeaderBytes + 2i and its y at kMapHeaderBytes + 42 + 2i.
constexpr std::size_t kStartsX = kMapHeaderBytes;
constexpr std::size_t kStartsY = kStartsX + 2 * kStartPositions;

// Callers reach this only after readMapSize has accepted `head`, so each offset read lies inside
// it.
std::int16_t fieldAt(std::string_view bytes, std::size_t offset) {
    return readInt16(bytes.substr(offset, 2));
}

// The settings a map's header holds, for a map of `size`; its tiles' bytes are still to come.
MapSettings settingsOfHeader(std::string_view head, const MapSize& size) {
    MapSettings settings;
    settings.width = size.width;
    settings.height = size.height;
    // Going through uint16 turns a stored -1 into 65535, so these fields are never negative.
    settings.worldShape = static_cast<std::uint16_t>(fieldAt(head, kShapeOffset));
    settings.resourceSeed = static_cast<std::uint16_t>(fieldAt(head, kSeedOffset));
    for (std::size_t i = 0; i < kStartPositions; ++i) {
        settings.starts[i] = {fieldAt(head, kStartsX + 2 * i), fieldAt(head, kStartsY + 2 * i)};
    }
    // Both sides are widened before multiplying, so the product is taken in size_t rather than
    // int.
    const auto tiles = static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height);
    settings.terrain.resize(tiles);
    settings.improvements.resize(tiles);
    return settings;
}

// The two bytes a new map keeps of each whole tile record in `records`, from tile `first` on.
void keepTileBytes(std::string_view records, std::size_t first, MapSettings& settings) {
    const auto* record = reinterpret_cast<const unsigned char*>(records.data());
    // Only whole records are counted, so a trailing partial record is ignored. Each tile from
    // `first` to first + count - 1 must already have a slot in the vectors.
    const std::size_t count = records.size() / kTileBytes;
    for (std::size_t tile = first; tile < first + count; ++tile, record += kTileBytes) {
        settings.terrain[tile] = record[0];
        settings.improvements[tile] = record[1];
    }
}

}  // namespace

Expected<MapSettings, std::string> readMapSettings(std::string_view bytes) {
    auto size = readMapSize(bytes, bytes.size());
    if (!size) return Unexpected{size.error()};
    MapSettings settings = settingsOfHeader(bytes, *size);
    // Bytes past size->bytes are not read.
    keepTileBytes(bytes.substr(kTilesStart, size->bytes - kTilesStart), 0, settings);
    return settings;
}

Expected<MapSettings, SettingsError> readMapSettings(platform::BufferedFile& file) {
    auto head = file.readAt(0, kTilesStart);
    if (!head) return Unexpected{SettingsError{head.error()}};
    // The length is capped at kLargestMapBytes before it goes to size_t, and readMapSize judges
    // the header against that capped length.
    const auto length = static_cast<std::size_t>(
        std::min<std::int64_t>(file.length(), static_cast<std::int64_t>(kLargestMapBytes)));
    auto size = readMapSize(*head, length);
    if (!size) return Unexpected{SettingsError{size.error()}};
    MapSettings settings = settingsOfHeader(*head, *size);
    const std::size_t tiles = settings.terrain.size();
    for (std::size_t tile = 0; tile < tiles;) {
        auto bytes = file.peek(kTileBytes);
        if (!bytes) return Unexpected{SettingsError{bytes.error()}};
        // Whole records in what the peek returned, capped at the tiles still missing, so bytes
        // past the last record are never kept.
        const std::size_t whole = std::min(bytes->size() / kTileBytes, tiles - tile);
        if (whole == 0) {
            // The file grew shorter while it was read: it is cut short where it ends now.
            const std::size_t now = kTilesStart + tile * kTileBytes + bytes->size();
            return Unexpected{SettingsError{readMapSize(*head, now).error()}};
        }
        keepTileBytes(bytes->substr(0, whole * kTileBytes), tile, settings);
        // The records are skipped only after they are kept, so the next peek starts at the first
        // tile not yet read.
        file.skip(whole * kTileBytes);
        tile += whole;
    }
    return settings;
}

}  // namespace quendral

#include "map/map_settings.h"

#include "format/byte_fields.h"
#include "format/map_layout.h"
#include "map/map_reader.h"

namespace quendral {
namespace {

constexpr std::size_t kShapeOffset = 6;
constexpr std::size_t kSeedOffset = 8;
constexpr std::size_t kStartsX = kMapHeaderBytes;
constexpr std::size_t kStartsY = kStartsX + 2 * kStartPositions;

std::int16_t fieldAt(std::string_view bytes, std::size_t offset) {
    return readInt16(bytes.substr(offset, 2));
}

}  // namespace

Expected<MapSettings, std::string> readMapSettings(std::string_view bytes) {
    auto map = readMap(bytes);
    if (!map) return Unexpected{map.error()};
    MapSettings settings;
    settings.width = map->width;
    settings.height = map->height;
    settings.worldShape = static_cast<std::uint16_t>(fieldAt(bytes, kShapeOffset));
    settings.resourceSeed = static_cast<std::uint16_t>(fieldAt(bytes, kSeedOffset));
    for (std::size_t i = 0; i < kStartPositions; ++i) {
        settings.starts[i] = {fieldAt(bytes, kStartsX + 2 * i), fieldAt(bytes, kStartsY + 2 * i)};
    }
    settings.terrain = std::move(map->terrain);
    settings.improvements.resize(settings.terrain.size());
    for (std::size_t tile = 0, at = kTilesStart + 1; tile < settings.improvements.size();
         ++tile, at += kTileBytes)
        settings.improvements[tile] = static_cast<unsigned char>(bytes[at]);
    return settings;
}

}  // namespace quendral

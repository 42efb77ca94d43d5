#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "format/expected.h"
#include "platform/buffered_file.h"

// What a scenario designer set in a map beyond its terrain, which a picture cannot carry: the
// world's shape, the resource seed, the start positions, and on each tile the
// no-special-resource mark and the improvements byte. A repainted map keeps them.
namespace quendral {

inline constexpr int kStartPositions = 21;

// A start position in the game's terms: x in doubled columns (2 × column + row mod 2), y the
// row. A slot whose coordinates are both negative holds none; one with a single negative
// coordinate holds a place outside every map.
struct StartPosition {
    std::int16_t x = -1;
    std::int16_t y = -1;
    bool isSet() const { return x >= 0 || y >= 0; }
};

struct MapSettings {
    int width = 0;
    int height = 0;
    int worldShape = 1;    // 0: a round world, whose east and west edges meet
    int resourceSeed = 1;  // 0 and 1 let the game choose
    std::array<StartPosition, kStartPositions> starts{};
    std::vector<unsigned char> terrain;       // each tile's terrain byte, top row first
    std::vector<unsigned char> improvements;  // each tile's second record byte
};

// The settings of the map in `bytes`, or the map reader's clause saying why they are not a map.
Expected<MapSettings, std::string> readMapSettings(std::string_view bytes);
// The same read from an open file, of which only the header and the two bytes of each tile
// record that a new map keeps are taken: a replaced map is read at every repaint. The error
// is the file's, or the reader's clause for bytes that are no map.
using SettingsError = std::variant<std::string, platform::FileError>;
Expected<MapSettings, SettingsError> readMapSettings(platform::BufferedFile& file);

// What a run puts in the new map's header beyond its size: the settings of an old map, if
// any, and the command line's own choices, which take precedence.
struct SettingsChoice {
    std::optional<MapSettings> from;  // the old map's, or those of --like
    std::string fromName;             // that map's name, as the user knows it
    bool fromReplaced = true;         // whether it is the map being replaced
    bool fresh = false;               // a replaced map's settings are not kept
    std::optional<int> worldShape;
    std::optional<int> resourceSeed;
};

}  // namespace quendral

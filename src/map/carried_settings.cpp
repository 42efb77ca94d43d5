/*
 * Moves an old map's settings onto a new map of a given size: the world shape and resource seed,
 * each taken from the choice's override or else from the old map, and the start positions.
 * header() writes them into the header and unsets any start that lies outside the new size.
 * markRow() must see every row's tile records as they are built, because it fills the per-slot
 * ocean flags that lines() reports. The choice is held by reference, so it must outlive this
 * object.
 */
#include "map/carried_settings.h"

#include <algorithm>

#include "format/byte_fields.h"
#include "format/map_layout.h"
#include "map/counted.h"

namespace quendral {
namespace {

// Bytes 6 to 9 of the header hold the world shape and then the resource seed, both as 16-bit
// fields.
constexpr std::size_t kShapeOffset = 6;
constexpr unsigned char kOceanCode = 10;
constexpr int kRoundWorld = 0;

std::string field(int value) {
    return writeInt16(static_cast<std::int16_t>(value));
}

bool choosesItself(int seed) {
    return seed == 0 || seed == 1;
}

// "start position 3" for the third slot: slots count from 1, as the game's editor lists them.
std::string slotName(std::size_t slot) {
    return "start position " + std::to_string(slot + 1);
}

}  // namespace

CarriedSettings::CarriedSettings(const SettingsChoice& choice, int width, int height)
    : choice_(choice), width_(width), height_(height) {}

// Start x is in doubled columns, so it is halved before the width test: x = 9 is column 4, which
// fits only when the new map is at least 5 wide.
bool CarriedSettings::fits(const StartPosition& start) const {
    return start.x >= 0 && start.y >= 0 && start.x / 2 < width_ && start.y < height_;
}

int CarriedSettings::worldShape() const {
    return choice_.worldShape.value_or(choice_.from ? choice_.from->worldShape
                                                    : MapSettings{}.worldShape);
}

bool CarriedSettings::roundWorld() const {
    return worldShape() == kRoundWorld;
}

std::string CarriedSettings::header() const {
    std::string head = mapHeader(width_, height_);
    const MapSettings fresh;
    const MapSettings& from = choice_.from ? *choice_.from : fresh;
    const int seed = choice_.resourceSeed.value_or(from.resourceSeed);
    head.replace(kShapeOffset, 4, field(worldShape()) + field(seed));
    std::string xs;
    std::string ys;
    // Every x field is written before every y field, one pair per old slot in slot order; a start
    // that does not fit the new size is written as a default StartPosition.
    for (const StartPosition& start : from.starts) {
        const StartPosition kept = fits(start) ? start : StartPosition{};
        xs += field(kept.x);
        ys += field(kept.y);
    }
    return head + xs + ys;
}

// Without a branch per tile: a repainted noisy picture keeps some tiles and not others at
// random, which no branch predictor follows.
void CarriedSettings::keepOldTiles(int row, std::span<char> records) const {
    // Needs an old map and a row inside it, which markRow() checks first; with an 80-wide new map
    // over a 60-wide old one, only columns 0 to 59 are compared.
    const MapSettings& from = *choice_.from;
    const auto start = static_cast<std::size_t>(row) * static_cast<std::size_t>(from.width);
    const unsigned char* oldTerrain = from.terrain.data() + start;
    const unsigned char* oldImprovements = from.improvements.data() + start;
    const int columns = std::min(width_, from.width);
    for (int column = 0; column < columns; ++column) {
        char* record = records.data() + std::size_t{kTileBytes} * static_cast<std::size_t>(column);
        const unsigned char old = oldTerrain[column];
        // A tile is kept when the old terrain byte, with its no-resource bit cleared, equals the
        // new record's first byte; the old byte, bit included, and the old improvements byte then
        // replace the new ones.
        const bool kept = (old & ~kNoResourceBit) == static_cast<unsigned char>(record[0]);
        record[0] = kept ? static_cast<char>(old) : record[0];
        record[1] = kept ? static_cast<char>(oldImprovements[column]) : record[1];
    }
}

void CarriedSettings::markRow(int row, std::span<char> records) {
    if (!choice_.from) return;
    const MapSettings& from = *choice_.from;
    if (row < from.height) keepOldTiles(row, records);
    for (std::size_t slot = 0; slot < from.starts.size(); ++slot) {
        const StartPosition& start = from.starts[slot];
        if (!fits(start) || start.y != row) continue;
        // This is read after keepOldTiles(), so the ocean test sees the terrain the new map ends
        // up with at that start.
        const char terrain =
            records[std::size_t{kTileBytes} * static_cast<std::size_t>(start.x / 2)];
        onOcean_[slot] = (terrain & kTerrainBits) == kOceanCode;
    }
}

std::string CarriedSettings::keptLine() const {
    const MapSettings& from = *choice_.from;
    std::vector<std::string> kept;
    int starts = 0;
    for (const StartPosition& start : from.starts)
        starts += fits(start) ? 1 : 0;
    if (starts > 0) {
        kept.push_back(counted(starts, "start position", "start positions"));
    }
    // The seed and the round world are reported as kept only when the choice did not set its own;
    // seeds 0 and 1 are never reported.
    if (!choice_.resourceSeed && !choosesItself(from.resourceSeed)) {
        kept.push_back("resource seed " + std::to_string(from.resourceSeed));
    }
    if (!choice_.worldShape && from.worldShape == kRoundWorld) kept.push_back("round world");
    if (kept.empty()) return {};
    std::string line = (choice_.fromReplaced ? "kept from the old " : "taken from ") +
                       choice_.fromName + ": " + kept.front();
    for (std::size_t i = 1; i < kept.size(); ++i)
        line += ", " + kept[i];
    return line;
}

std::vector<std::string> CarriedSettings::lines() const {
    std::vector<std::string> out;
    if (!choice_.from) return out;
    if (std::string kept = keptLine(); !kept.empty()) out.push_back(std::move(kept));
    const MapSettings& from = *choice_.from;
    for (std::size_t slot = 0; slot < from.starts.size(); ++slot) {
        const StartPosition& start = from.starts[slot];
        if (!start.isSet()) continue;
        if (!fits(start)) {
            out.push_back(slotName(slot) + " lies outside the " + std::to_string(width_) + " x " +
                          std::to_string(height_) + " map; dropped");
        } else if (onOcean_[slot]) {
            out.push_back(slotName(slot) + " at column " + std::to_string(start.x / 2) + ", row " +
                          std::to_string(start.y) + " lies on ocean; kept");
        }
    }
    return out;
}

}  // namespace quendral

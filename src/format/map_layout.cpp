/*
 * Builds the fixed parts of the map file: the tile record for each terrain index and the
 * seven-field header.
 */
#include "format/map_layout.h"

#include "format/byte_fields.h"

namespace quendral {
namespace {

int ceilHalf(int n) {
    return n / 2 + n % 2;
}

}  // namespace

TerrainTable terrainTable() {
    TerrainTable table{};
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = {kTerrainBytes[i], 0, 0, 0, 0, 0xF0};
    return table;
}

std::string mapHeader(int width, int height) {
    auto field = [](int v) { return writeInt16(static_cast<std::int16_t>(v)); };
    // Width 100 and height 80 give 200, 80, 8000, 1, 1, 50 and 20.
    return field(2 * width) + field(height) + field(width * height) + field(1) + field(1) +
           field(ceilHalf(width)) + field(ceilHalf(ceilHalf(height)));
}

}  // namespace quendral

/*
 * Renders a map as an indexed picture whose colour table holds one entry per terrain and river
 * combination, then the river mark and the outside black. flatPicture draws each tile as a square,
 * gamePicture as a diamond placed by diamond_layout. Both pick each pixel row's index through
 * rowColour. Tiles are read row by row, top row first.
 */
#include "preview/map_picture.h"

#include <algorithm>
#include <cstddef>

#include "palette/terrain_colours.h"
#include "preview/diamond_layout.h"

namespace quendral::preview {
namespace {

constexpr std::uint8_t kRiverKey = 0x10;  // the river bit's place in a tile's colour number
// Tile keys take indices 0 to 2 * kRiverKey - 1, so these two constants must be the next two
// indices that colourTable appends.
static_assert(kRiverMarkColour == 2 * kRiverKey && kOutsideMapColour == kRiverMarkColour + 1,
              "colourTable puts the river mark and the outside after the tiles' colours");

// Index equals key: its low bits pick the terrain and kRiverKey the river, so each index's colour
// is the colour of the terrain byte that tileColour maps to it.
std::vector<palette::Rgb> colourTable() {
    std::vector<palette::Rgb> colours;
    for (int key = 0; key < 2 * kRiverKey; ++key) {
        const unsigned char river = (key & kRiverKey) != 0 ? kRiverBit : 0;
        colours.push_back(
            palette::terrainColour(static_cast<unsigned char>((key & kTerrainBits) | river)));
    }
    colours.push_back(palette::kRiverBlue);  // kRiverMarkColour
    colours.push_back({0, 0, 0});            // kOutsideMapColour
    return colours;
}

// Keeps the terrain bits and moves kRiverBit to kRiverKey, dropping any other bit, so a river
// tile's index is its dry terrain's index plus 16.
std::uint8_t tileColour(unsigned char terrain) {
    return static_cast<std::uint8_t>((terrain & kTerrainBits) |
                                     ((terrain & kRiverBit) != 0 ? kRiverKey : 0));
}

// A river tile gets a line of river blue across its middle, in either style, so rivers show
// where they were painted even beside water.
std::uint8_t rowColour(unsigned char terrain, bool riverRow) {
    return riverRow && (terrain & kRiverBit) != 0 ? kRiverMarkColour : tileColour(terrain);
}

IndexedPicture blankPicture(int width, int height, std::uint8_t fill) {
    IndexedPicture picture{width, height, colourTable(), {}};
    picture.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
    return picture;
}

// With a map 10 tiles wide (40 pixels), row 0 of tile (2, 1) starts at (1 * 4 + 0) * 40 + 2 * 4 =
// 168.
void drawSquare(IndexedPicture& picture, int x, int y, unsigned char terrain) {
    for (int row = 0; row < kPreviewTile; ++row) {
        const std::size_t start = static_cast<std::size_t>(y * kPreviewTile + row) *
                                      static_cast<std::size_t>(picture.width) +
                                  static_cast<std::size_t>(x * kPreviewTile);
        std::fill_n(picture.pixels.begin() + static_cast<std::ptrdiff_t>(start), kPreviewTile,
                    rowColour(terrain, row == kRiverRow));
    }
}

void drawDiamond(IndexedPicture& picture, int x, int y, unsigned char terrain) {
    for (int row = 0; row < kDiamondHeight; ++row) {
        const Span span = diamondRow(row);
        const std::size_t start = static_cast<std::size_t>(diamondTop(y) + row) *
                                      static_cast<std::size_t>(picture.width) +
                                  static_cast<std::size_t>(diamondLeft(x, y) + span.first);
        std::fill_n(picture.pixels.begin() + static_cast<std::ptrdiff_t>(start), span.count,
                    rowColour(terrain, row == kDiamondRiverRow));
    }
}

unsigned char terrainAt(const MapTiles& map, int x, int y) {
    return map.terrain[static_cast<std::size_t>(y * map.width + x)];
}

}  // namespace

IndexedPicture flatPicture(const MapTiles& map) {
    // Fill 0 never shows, because the squares cover the whole picture.
    IndexedPicture picture = blankPicture(map.width * kPreviewTile, map.height * kPreviewTile, 0);
    for (int y = 0; y < map.height; ++y) {
        for (int x = 0; x < map.width; ++x)
            drawSquare(picture, x, y, terrainAt(map, x, y));
    }
    return picture;
}

IndexedPicture gamePicture(const MapTiles& map) {
    const PixelSize size = gamePreviewSize(map.width, map.height);
    // Pixels that no diamond covers keep kOutsideMapColour.
    IndexedPicture picture = blankPicture(size.width, size.height, kOutsideMapColour);
    for (int y = 0; y < map.height; ++y) {
        for (int x = 0; x < map.width; ++x)
            drawDiamond(picture, x, y, terrainAt(map, x, y));
    }
    return picture;
}

}  // namespace quendral::preview

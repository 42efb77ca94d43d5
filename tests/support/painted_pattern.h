#pragma once

#include <QColor>
#include <string>

#include "palette/terrain_colours.h"
#include "support/bmp_builder.h"

// What the preview tests paint and the colours they expect back.
namespace quendral::testing {

// An 8-bit picture whose pixel at column x, row y is (x + 3y) mod 23: every terrain index,
// and one value past them.
inline std::string pattern(int width, int height) {
    Bmp bmp;
    bmp.width = width;
    bmp.height = height;
    bmp.standardPalette();
    bmp.pixels = storedRows(8, width,
                            makeGrid(width, height, [](int x, int y) { return (x + 3 * y) % 23; }));
    return bmp.bytes();
}

// The preview colour of a picture value.
inline QRgb indexRgb(int value) {
    const palette::Rgb c = palette::indexColour(value);
    return qRgb(c.red, c.green, c.blue);
}

// The preview colour of a map's terrain byte.
inline QRgb terrainRgb(int terrainByte) {
    const palette::Rgb c = palette::terrainColour(static_cast<unsigned char>(terrainByte));
    return qRgb(c.red, c.green, c.blue);
}

}  // namespace quendral::testing

// Writes into the current folder the pictures that same_maps_test.cmake adds to the BMP
// corpus: what a user paints and saves (24-bit in template colours, indexed with a reordered
// palette), 24-bit noise that draws many random numbers, a name in other scripts and the
// refusals the corpus lacks.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "palette/terrain_colours.h"
#include "support/bmp_builder.h"
#include "support/temp_dir.h"

namespace {

using quendral::palette::indexColour;
using quendral::testing::Bmp;
using quendral::testing::makeGrid;
using quendral::testing::storedRows;

int packed(quendral::palette::Rgb c) {
    return c.red << 16 | c.green << 8 | c.blue;
}

// Colours that look random but are the same in every run.
int noise(int x, int y) {
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 0x9E3779B1u ^ static_cast<std::uint32_t>(y) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return static_cast<int>(h & 0xFFFFFF);
}

Bmp trueColour(int width, int height, int (*colour)(int, int), std::int32_t headerSize = 40) {
    Bmp bmp;
    bmp.headerSize = headerSize;
    bmp.width = width;
    bmp.height = height;
    bmp.bits = 24;
    bmp.pixels = storedRows(24, width, makeGrid(width, height, colour));
    return bmp;
}

// Painted in the template's colours, with a blurred pixel here and there.
int painted(int x, int y) {
    const int colour = packed(indexColour((x / 6 + y / 5) % 22));
    return (x * 7 + y) % 31 == 0 ? colour ^ 0x202020 : colour;
}

// An indexed picture whose colour table gives index i the colour of terrain map(i).
Bmp indexed(int width, int height, int (*value)(int, int), int (*map)(int)) {
    Bmp bmp;
    bmp.width = width;
    bmp.height = height;
    for (int i = 0; i < 256; ++i) {
        const auto c = indexColour(map(i));
        bmp.palette += std::string{static_cast<char>(c.blue), static_cast<char>(c.green),
                                   static_cast<char>(c.red), '\0'};
    }
    bmp.pixels = storedRows(8, width, makeGrid(width, height, value));
    return bmp;
}

bool save(const std::string& name, const std::string& bytes) {
    std::ofstream out(quendral::testing::pathOf(name), std::ios::binary);
    out << bytes;
    return static_cast<bool>(out.flush());
}

}  // namespace

int main() {
    Bmp rle;
    rle.width = 64;
    rle.height = 40;
    rle.compression = 1;
    rle.standardPalette();
    for (int y = 0; y < 40; ++y) {
        const char v = static_cast<char>(y % 23);
        rle.pixels +=
            std::string{30, v, 0, 4, 1, 2, 3, 4, 30, static_cast<char>(21 - y % 22), 0, 0};
    }
    rle.pixels += std::string{0, 1};
    const std::string cut = trueColour(60, 50, noise).bytes();

    const std::pair<std::string, std::string> pictures[] = {
        {"m-noise24.bmp", trueColour(181, 181, noise).bytes()},
        {"m-painted24.bmp", trueColour(120, 80, painted).bytes()},
        {"m-os2-24.bmp", trueColour(40, 30, noise, 12).bytes()},
        {"m-cut24.bmp", cut.substr(0, cut.size() - 1000)},
        {"m-painted8.bmp",
         indexed(
             70, 40, [](int x, int y) { return (x + 2 * y) % 25; }, [](int i) { return i; })
             .bytes()},
        {"m-reordered8.bmp", indexed(
                                 70, 40, [](int x, int y) { return 21 - (x / 3 + y) % 22; },
                                 [](int i) { return 21 - i; })
                                 .bytes()},
        {"m-rle8.bmp", rle.bytes()},
        {"m-wide.bmp", trueColour(501, 20, noise).bytes()},
        {"m-kept.bmp", trueColour(40, 30, painted).bytes()},
        {"m-kept.mp", "a map the user keeps"},
        {"m-readonly.bmp", trueColour(40, 30, noise).bytes()},
        {"m-notes.txt", "not a picture"},
        {"\u00cdsland-\u5cf6.bmp", trueColour(40, 30, painted).bytes()},  // Ísland-島
    };
    for (const auto& [name, bytes] : pictures) {
        if (!save(name, bytes)) {
            std::fprintf(stderr, "could not write %s\n", name.c_str());
            return 1;
        }
    }
    return 0;
}

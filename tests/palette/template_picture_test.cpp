/*
 * Checks the blank template picture that templatePicture builds, the terrain colours behind its
 * table, and the size text it accepts. The picture is an uncompressed 8-bit BMP with a full
 * 256-entry table and every pixel at index 0. The tests check its raw header fields, that the
 * picture header reader accepts it, that each table entry shows its index's terrain colour, and
 * that converting it gives an all-ocean map. parseSize takes the same limits the header reader
 * applies to a picture: each side 20 to 500, area 1000 to 32767.
 */
#include "palette/template_picture.h"

#include <gtest/gtest.h>

#include "format/byte_fields.h"
#include "mapbuild/map_file.h"
#include "palette/colour_match.h"
#include "palette/terrain_colours.h"
#include "picture/bmp_header.h"
#include "support/run_fixture.h"

namespace quendral {
namespace {

using palette::indexColour;
using palette::parseSize;
using palette::PictureSize;
using palette::Rgb;
using palette::templatePicture;
using testing::RunFixture;

// Entry i starts at 54 + 4 x i, after the 14-byte file header and the 40-byte info header; for
// example, index 10 is bytes 94 to 97. Each entry is stored blue, green, red, then a zero byte, so
// the Rgb is built from the bytes in reverse.
Rgb tableEntry(const std::string& bmp, int index) {
    const auto at = static_cast<std::size_t>(54 + 4 * index);
    EXPECT_EQ(bmp[at + 3], '\0') << "entry " << index;
    return {static_cast<unsigned char>(bmp[at + 2]), static_cast<unsigned char>(bmp[at + 1]),
            static_cast<unsigned char>(bmp[at])};
}

TEST(TemplatePicture, TheHeaderReaderTakesItAsAnEightBitPictureOfItsSize) {
    // 21 pixels make rows of 24 bytes, so the padding is exercised.
    const std::string bmp = templatePicture({21, 50});
    ASSERT_EQ(bmp.size(), 1078u + 24 * 50);
    // The file size sits at offset 2 and the pixel data offset at 10, both little-endian 32-bit
    // fields read by readInt32.
    EXPECT_EQ(readInt32(bmp.substr(2, 4)).value(), 1078 + 24 * 50) << "file size";
    EXPECT_EQ(readInt32(bmp.substr(10, 4)).value(), 1078) << "pixel data offset";

    // The 40 at offset 14 selects the 40-byte info header. A colours-used count of 0 at offset 46
    // means the table holds as many entries as 8 bits can index, which is 256.
    EXPECT_EQ(readInt32(bmp.substr(14, 4)).value(), 40) << "info header size";
    EXPECT_EQ(readInt32(bmp.substr(46, 4)).value(), 0) << "colours used";

    picture::PictureBytes bytes(bmp);
    auto header = picture::readBmpHeader(bytes, true);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->info.width, 21);
    EXPECT_EQ(header->info.height, 50);
    EXPECT_EQ(header->info.bits, 8);
    EXPECT_FALSE(header->info.trueColour);
    EXPECT_EQ(header->info.encoding, picture::Encoding::rows) << "no compression";
    EXPECT_EQ(header->info.colourTable.size, 256);
    EXPECT_EQ(header->pixelData, 1078);
    // Every pixel byte, padding included, is zero, so each pixel reads as index 0.
    EXPECT_EQ(bmp.substr(1078), std::string(24 * 50, '\0')) << "every pixel is index 0";
}

TEST(TemplatePicture, ColourTableShowsEachIndexInItsTerrainsColour) {
    const std::string bmp = templatePicture({120, 80});
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(tableEntry(bmp, i), indexColour(i)) << "index " << i;
    }
    // Indices past 21 are expected to show the ocean colour of index 0, as is the last index, 255.
    EXPECT_EQ(tableEntry(bmp, 22), tableEntry(bmp, 0));
    EXPECT_EQ(tableEntry(bmp, 255), tableEntry(bmp, 0));
    EXPECT_EQ(tableEntry(bmp, 10), (Rgb{104, 184, 72})) << "grassland";
}

// Every pixel is index 0, so each of the 40 x 30 = 1200 tiles is expected to be the same six
// bytes, after the map header and 84 bytes of 0xFF.
TEST(TemplatePicture, ConvertsToAnAllOceanMap) {
    RunFixture f;
    f.picture(templatePicture({40, 30}));
    ASSERT_EQ(f.makemap(), RunResult::done);
    std::string tiles;
    for (int i = 0; i < 40 * 30; ++i)
        tiles += std::string("\x0A\0\0\0\0\xF0", 6);
    EXPECT_EQ(f.map(), mapHeader(40, 30) + std::string(84, '\xFF') + tiles);
}

TEST(TerrainColours, EachTerrainHasItsOwnColourAndRiversLeanTowardRiverBlue) {
    const TerrainTable table = terrainTable();
    for (int i = 0; i < kTerrainKinds; ++i) {
        for (int j = i + 1; j < kTerrainKinds; ++j) {
            // The first byte of a table row is the terrain. Two indices may share a colour only
            // when that byte matches; for example, 0 and 4 are both ocean.
            const bool sameTerrain = table[i][0] == table[j][0];
            EXPECT_EQ(indexColour(i) == indexColour(j), sameTerrain) << i << " and " << j;
        }
    }
    int rivers = 0;
    for (int i = 0; i < kTerrainKinds; ++i) {
        const unsigned char terrain = table[static_cast<std::size_t>(i)][0];
        // Only rows with kRiverBit set are river forms; masking with 0x0F gives the terrain
        // without its river, and that terrain's plain colour is the one compared.
        if ((terrain & kRiverBit) == 0) continue;
        ++rivers;
        const Rgb river = indexColour(i);
        const Rgb plain = palette::terrainColour(terrain & 0x0F);
        // Its terrain's colour, moved toward river blue.
        EXPECT_LT(palette::distanceSquared(river, palette::kRiverBlue),
                  palette::distanceSquared(plain, palette::kRiverBlue))
            << i;
        EXPECT_GT(river.blue, plain.blue) << i;
    }
    EXPECT_EQ(rivers, 10) << "indices 5, 12-14 and 16-21";
    EXPECT_EQ(palette::terrainName(table[12][0]), "grassland with river");
    EXPECT_EQ(palette::terrainName(table[5][0]), "jungle with river");
    EXPECT_EQ(palette::terrainName(table[10][0]), "grassland");
    EXPECT_EQ(palette::terrainName(table[0][0]), "ocean");
    EXPECT_EQ(palette::terrainColour(0x0B), (Rgb{0, 0, 0})) << "a terrain number without a name";
}

// The accepted cases sit on the limits: 20x50 has area 1000 and 151x217 has area 32767. The
// refused 128x256 has area 32768 and 27x37 has area 999. Input must be exactly digits, an x or X,
// then digits; spaces, signs, extra parts and digit runs too long to fit are refused.
TEST(TemplateSize, OnlySizesWithinThePictureLimitsAreTaken) {
    struct Case {
        std::string_view text;
        PictureSize size;  // {0, 0}: refused
    };
    const Case cases[] = {
        {"120x80", {120, 80}}, {"20X50", {20, 50}}, {"151x217", {151, 217}},
        {"500x65", {500, 65}}, {"19x60", {}},       {"501x60", {}},
        {"60x501", {}},        {"27x37", {}},       {"128x256", {}},
        {"120", {}},           {"x80", {}},         {"120x", {}},
        {"12ax80", {}},        {"-20x60", {}},      {"", {}},
        {"120x80x2", {}},      {" 120x80", {}},     {"99999999999x1", {}},
    };
    for (const Case& c : cases) {
        const auto size = parseSize(c.text);
        EXPECT_EQ(size.has_value(), c.size.width != 0) << c.text;
        if (size) {
            EXPECT_EQ(*size, c.size) << c.text;
        } else {
            // Each error message must quote the text it refused. For the empty text this holds
            // trivially, since find of an empty string returns 0.
            EXPECT_NE(size.error().find(c.text), std::string::npos) << size.error();
        }
    }
}

}  // namespace
}  // namespace quendral

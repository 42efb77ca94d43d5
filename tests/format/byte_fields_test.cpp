/*
 * Checks the little-endian field codecs in format/byte_fields.h. writeInt16, writeInt32,
 * writeFloat32 and writeFloat64 give 2, 4, 4 or 8 bytes with the low byte first. readInt16 reads
 * text of any length: a missing byte counts as zero and bytes after the second are ignored.
 * readInt32, readFloat32 and readFloat64 return a FieldError on text of the wrong length. The
 * FieldError has number 1000 and names the reader in its source.
 */
#include "format/byte_fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "support/bmp_builder.h"

namespace quendral {
namespace {

using testing::bytes;

TEST(Codecs, EncodeLittleEndian) {
    // 300 is 0x012C, so 0x2C is written before 0x01; -2 is 0xFFFE in two's complement.
    EXPECT_EQ(writeInt16(300), bytes({0x2C, 0x01}));
    EXPECT_EQ(writeInt16(-2), bytes({0xFE, 0xFF}));
    EXPECT_EQ(writeInt32(500), bytes({0xF4, 0x01, 0x00, 0x00}));
    EXPECT_EQ(writeFloat32(1.0f), bytes({0x00, 0x00, 0x80, 0x3F}));
    EXPECT_EQ(writeFloat64(-2.5), bytes({0, 0, 0, 0, 0, 0, 0x04, 0xC0}));
}

TEST(Codecs, DecodeLittleEndian) {
    EXPECT_EQ(readInt16(bytes({0xFF, 0xFF})), -1);
    EXPECT_EQ(readInt16(bytes({0x28, 0x00, 0x00, 0x00})), 40);  // only the first two bytes count
    EXPECT_EQ(*readInt32(bytes({0xF4, 0x01, 0x00, 0x00})), 500);
    EXPECT_EQ(*readInt32(bytes({0xFF, 0xFF, 0xFF, 0xFF})), -1);
    EXPECT_EQ(*readFloat32(bytes({0x00, 0x00, 0x80, 0x3F})), 1.0f);
}

TEST(Codecs, ShortTextForCviReadsMissingBytesAsZero) {
    EXPECT_EQ(readInt16(""), 0);
    EXPECT_EQ(readInt16(bytes({0x7F})), 0x7F);
    // 0xFF alone reads as 255, not -1: the absent high byte is taken as zero, so no sign is set.
    EXPECT_EQ(readInt16(bytes({0xFF})), 0xFF);
}

TEST(Codecs, WrongLengthIsError1000NamingTheCodec) {
    struct Case {
        std::string reader;
        std::string text;
    };
    const Case cases[] = {{"readInt32", "abc"},        {"readInt32", "abcde"},
                          {"readInt32", ""},           {"readFloat64", "abcd"},
                          {"readFloat32", "abcdefgh"}, {"readFloat32", ""}};
    for (const Case& c : cases) {
        // The error starts default-built and is filled only by the reader the case names.
        FieldError error;
        if (c.reader == "readInt32") error = readInt32(c.text).error();
        if (c.reader == "readFloat32") error = readFloat32(c.text).error();
        if (c.reader == "readFloat64") error = readFloat64(c.text).error();
        EXPECT_EQ(error.number, 1000) << c.reader << " of " << c.text.size() << " bytes";
        EXPECT_EQ(error.source, c.reader);
        EXPECT_EQ(error.description, "Invalid string argument");
    }
}

TEST(Codecs, DecodersGiveBackWhatEncodersWereGiven) {
    for (std::int32_t v : {0, 1, -1, 500, std::numeric_limits<std::int32_t>::min(),
                           std::numeric_limits<std::int32_t>::max(), 0x12345678}) {
        EXPECT_EQ(*readInt32(writeInt32(v)), v);
    }
    for (int v = -32768; v <= 32767; v += 7) {
        // Stepping by 7 from -32768 samples the full signed 16-bit range on both sides of zero.
        EXPECT_EQ(readInt16(writeInt16(static_cast<std::int16_t>(v))), v);
    }
    for (float v : {0.0f, -0.0f, 1.5f, -3.25e7f, std::numeric_limits<float>::denorm_min(),
                    std::numeric_limits<float>::infinity()}) {
        // Comparing the re-encoded bytes instead of the floats makes -0.0 and 0.0 count as
        // different, so the sign of zero must survive.
        EXPECT_EQ(writeFloat32(*readFloat32(writeFloat32(v))), writeFloat32(v));
    }
    for (double v : {0.0, -2.5, 1e300, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(writeFloat64(*readFloat64(writeFloat64(v))),
                  writeFloat64(v));  // compared bit for bit, NaN included
    }
}

}  // namespace
}  // namespace quendral

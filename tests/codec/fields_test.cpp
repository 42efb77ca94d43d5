/*
 * Checks the codecs from codec/fields.h. MKI, MKL, MKS and MKD turn a 16-bit integer, 32-bit
 * integer, float or double into 2, 4, 4 or 8 little-endian bytes, and CVI, CVL, CVS and CVD read
 * such bytes back. CVI reads text of any length, while CVL, CVS and CVD give a CodecError when the
 * text has the wrong length.
 */
#include "codec/fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace quendral::codec {
namespace {

// Each int is narrowed to one char, so 0xFF lands as the byte 0xFF even where char is signed.
std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values)
        out += static_cast<char>(v);
    return out;
}

TEST(Codecs, EncodeLittleEndian) {
    // 300 is 0x012C, so the low byte 0x2C comes first; -2 is 0xFFFE in two's complement.
    EXPECT_EQ(MKI(300), bytes({0x2C, 0x01}));
    EXPECT_EQ(MKI(-2), bytes({0xFE, 0xFF}));
    EXPECT_EQ(MKL(500), bytes({0xF4, 0x01, 0x00, 0x00}));
    EXPECT_EQ(MKS(1.0f), bytes({0x00, 0x00, 0x80, 0x3F}));
    EXPECT_EQ(MKD(-2.5), bytes({0, 0, 0, 0, 0, 0, 0x04, 0xC0}));
}

TEST(Codecs, DecodeLittleEndian) {
    EXPECT_EQ(CVI(bytes({0xFF, 0xFF})), -1);
    EXPECT_EQ(CVI(bytes({0x28, 0x00, 0x00, 0x00})), 40);  // only the first two bytes count
    EXPECT_EQ(*CVL(bytes({0xF4, 0x01, 0x00, 0x00})), 500);
    EXPECT_EQ(*CVL(bytes({0xFF, 0xFF, 0xFF, 0xFF})), -1);
    EXPECT_EQ(*CVS(bytes({0x00, 0x00, 0x80, 0x3F})), 1.0f);
}

TEST(Codecs, ShortTextForCviReadsMissingBytesAsZero) {
    EXPECT_EQ(CVI(""), 0);
    EXPECT_EQ(CVI(bytes({0x7F})), 0x7F);
    // A lone 0xFF reads as 255 and not -1, because the missing high byte counts as zero and the
    // sign lives there.
    EXPECT_EQ(CVI(bytes({0xFF})), 0xFF);
}

TEST(Codecs, WrongLengthIsError1000NamingTheCodec) {
    struct Case {
        std::string codec;
        std::string text;
    };
    const Case cases[] = {{"CVL", "abc"},  {"CVL", "abcde"},    {"CVL", ""},
                          {"CVD", "abcd"}, {"CVS", "abcdefgh"}, {"CVS", ""}};
    for (const Case& c : cases) {
        CodecError error;
        // Only the decoder the case names is called; its error() carries the codec's own name as
        // the source.
        if (c.codec == "CVL") error = CVL(c.text).error();
        if (c.codec == "CVS") error = CVS(c.text).error();
        if (c.codec == "CVD") error = CVD(c.text).error();
        EXPECT_EQ(error.number, 1000) << c.codec << " of " << c.text.size() << " bytes";
        EXPECT_EQ(error.source, c.codec);
        EXPECT_EQ(error.description, "Invalid string argument");
    }
}

TEST(Codecs, DecodersGiveBackWhatEncodersWereGiven) {
    for (std::int32_t v : {0, 1, -1, 500, std::numeric_limits<std::int32_t>::min(),
                           std::numeric_limits<std::int32_t>::max(), 0x12345678}) {
        EXPECT_EQ(*CVL(MKL(v)), v);
    }
    // A step of 7 from -32768 spreads about 9,400 values over the whole 16-bit range, negatives
    // included.
    for (int v = -32768; v <= 32767; v += 7) {
        EXPECT_EQ(CVI(MKI(static_cast<std::int16_t>(v))), v);
    }
    for (float v : {0.0f, -0.0f, 1.5f, -3.25e7f, std::numeric_limits<float>::denorm_min(),
                    std::numeric_limits<float>::infinity()}) {
        // The re-encoded bytes are compared rather than the floats, so -0.0 must come back as
        // -0.0, which == alone would not tell from 0.0.
        EXPECT_EQ(MKS(*CVS(MKS(v))), MKS(v));
    }
    for (double v : {0.0, -2.5, 1e300, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(MKD(*CVD(MKD(v))), MKD(v));  // compared bit for bit, NaN included
    }
}

}  // namespace
}  // namespace quendral::codec

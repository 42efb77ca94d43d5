#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/expected.h"

// Conversions between numbers and the little-endian byte strings that binary files hold.
// A byte string is a std::string whose chars are the file's bytes in file order.
namespace quendral::codec {

inline constexpr int kInvalidStringArgument = 1000;

struct CodecError {
    int number = kInvalidStringArgument;
    std::string source;  // the codec's name, "CVL", "CVS" or "CVD"
    std::string description;
};

// Decodes the first 2 bytes; a shorter text reads its missing bytes as 0.
std::int16_t CVI(std::string_view text);
// These take exactly 4, 4 or 8 bytes; any other length is error 1000.
Expected<std::int32_t, CodecError> CVL(std::string_view text);
Expected<float, CodecError> CVS(std::string_view text);
Expected<double, CodecError> CVD(std::string_view text);

std::string MKI(std::int16_t value);
std::string MKL(std::int32_t value);
std::string MKS(float value);
std::string MKD(double value);

}  // namespace quendral::codec

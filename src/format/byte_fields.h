#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "format/expected.h"

// Conversions between numbers and the little-endian byte strings that binary files hold.
// A byte string is a std::string whose chars are the file's bytes in file order.
namespace quendral {

inline constexpr int kInvalidStringArgument = 1000;

struct FieldError {
    int number = kInvalidStringArgument;
    std::string source;  // the reader's name, "readInt32", "readFloat32" or "readFloat64"
    std::string description;
};

// Decodes the first 2 bytes; a shorter text reads its missing bytes as 0.
std::int16_t readInt16(std::string_view text);
// These take exactly 4, 4 or 8 bytes; any other length is error 1000.
Expected<std::int32_t, FieldError> readInt32(std::string_view text);
Expected<float, FieldError> readFloat32(std::string_view text);
Expected<double, FieldError> readFloat64(std::string_view text);

std::string writeInt16(std::int16_t value);
std::string writeInt32(std::int32_t value);
std::string writeFloat32(float value);
std::string writeFloat64(double value);

}  // namespace quendral

/*
 * Reads and writes 16- and 32-bit integers and 32- and 64-bit floats as little-endian byte
 * strings. Readers decode through unpack and writers encode through pack. The 32- and 64-bit
 * readers refuse any other length with a FieldError numbered kInvalidStringArgument.
 */
#include "format/byte_fields.h"

#include <bit>

namespace quendral {
namespace {

// Little-endian: the first byte is the least significant.
std::uint64_t unpack(std::string_view bytes, std::size_t count) {
    std::uint64_t value = 0;
    // Bounded by both count and the text's length, so a short text reads as if it were
    // zero-padded.
    for (std::size_t i = 0; i < count && i < bytes.size(); ++i) {
        value |= std::uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
    }
    return value;
}

// Byte i takes bits 8i to 8i + 7: writeInt32(258) gives 02 01 00 00.
std::string pack(std::uint64_t value, std::size_t count) {
    std::string bytes(count, '\0');
    for (std::size_t i = 0; i < count; ++i) {
        bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    return bytes;
}

Unexpected<FieldError> invalid(const char* reader) {
    return Unexpected{FieldError{kInvalidStringArgument, reader, "Invalid string argument"}};
}

}  // namespace

std::int16_t readInt16(std::string_view text) {
    // Goes through uint16 so the sign bit survives: bytes 00 80 read as -32768.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(unpack(text, 2)));
}

Expected<std::int32_t, FieldError> readInt32(std::string_view text) {
    if (text.size() != 4) return invalid("readInt32");
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(unpack(text, 4)));
}

Expected<float, FieldError> readFloat32(std::string_view text) {
    if (text.size() != 4) return invalid("readFloat32");
    return std::bit_cast<float>(static_cast<std::uint32_t>(unpack(text, 4)));
}

Expected<double, FieldError> readFloat64(std::string_view text) {
    if (text.size() != 8) return invalid("readFloat64");
    // The eight bytes become the double's bits unchanged, and writeFloat64 reverses this exactly.
    return std::bit_cast<double>(unpack(text, 8));
}

std::string writeInt16(std::int16_t value) {
    return pack(static_cast<std::uint16_t>(value), 2);
}
std::string writeInt32(std::int32_t value) {
    return pack(static_cast<std::uint32_t>(value), 4);
}
std::string writeFloat32(float value) {
    return pack(std::bit_cast<std::uint32_t>(value), 4);
}
std::string writeFloat64(double value) {
    return pack(std::bit_cast<std::uint64_t>(value), 8);
}

}  // namespace quendral

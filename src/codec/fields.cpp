/*
 * Converts between integers or float and double bit patterns and their little-endian byte strings.
 * The CV readers decode with unpack and the MK writers encode with pack. Only the fixed-length
 * readers can fail, with a CodecError numbered 1000 that names the reader.
 */
#include "codec/fields.h"

#include <bit>

namespace quendral::codec {
namespace {

// Little-endian: the first byte is the least significant.
std::uint64_t unpack(std::string_view bytes, std::size_t count) {
    std::uint64_t value = 0;
    // Stops at the text's end, so missing high bytes stay 0, which CVI relies on for short input.
    for (std::size_t i = 0; i < count && i < bytes.size(); ++i) {
        value |= std::uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
    }
    return value;
}

std::string pack(std::uint64_t value, std::size_t count) {
    std::string bytes(count, '\0');
    for (std::size_t i = 0; i < count; ++i) {
        bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    return bytes;
}

Unexpected<CodecError> invalid(const char* codec) {
    return Unexpected{CodecError{kInvalidStringArgument, codec, "Invalid string argument"}};
}

}  // namespace

std::int16_t CVI(std::string_view text) {
    // Goes through uint16 so the bits keep their sign: bytes FF FF give 0xFFFF, then -1.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(unpack(text, 2)));
}

Expected<std::int32_t, CodecError> CVL(std::string_view text) {
    if (text.size() != 4) return invalid("CVL");
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(unpack(text, 4)));
}

Expected<float, CodecError> CVS(std::string_view text) {
    if (text.size() != 4) return invalid("CVS");
    // The four bytes are the float's bit pattern, and MKS writes the same pattern back.
    return std::bit_cast<float>(static_cast<std::uint32_t>(unpack(text, 4)));
}

Expected<double, CodecError> CVD(std::string_view text) {
    if (text.size() != 8) return invalid("CVD");
    return std::bit_cast<double>(unpack(text, 8));
}

std::string MKI(std::int16_t value) {
    return pack(static_cast<std::uint16_t>(value), 2);
}
std::string MKL(std::int32_t value) {
    return pack(static_cast<std::uint32_t>(value), 4);
}
std::string MKS(float value) {
    return pack(std::bit_cast<std::uint32_t>(value), 4);
}
std::string MKD(double value) {
    return pack(std::bit_cast<std::uint64_t>(value), 8);
}

}  // namespace quendral::codec

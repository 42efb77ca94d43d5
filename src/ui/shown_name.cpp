#include "ui/shown_name.h"

#include <cstdio>

namespace quendral::ui {
namespace {

// The length of the UTF-8 character at the start of `bytes`, or 0 when it is not one: no
// overlong forms, no surrogates, nothing above U+10FFFF.
std::size_t characterLength(std::string_view bytes) {
    const auto byte = [&bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned minimum = 0;
    unsigned value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, minimum = 0x80, value = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, minimum = 0x800, value = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, minimum = 0x10000, value = lead & 0x07u;
    } else {
        return 0;
    }
    if (bytes.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        value = value << 6 | (byte(i) & 0x3Fu);
    }
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    return value >= minimum && value <= 0x10FFFF && !surrogate ? length : 0;
}

}  // namespace

std::string shownName(std::string_view bytes) {
    std::string shown;
    while (!bytes.empty()) {
        const std::size_t length = characterLength(bytes);
        if (length > 0 && bytes[0] != '\\') {
            shown.append(bytes.substr(0, length));
            bytes.remove_prefix(length);
            continue;
        }
        if (bytes[0] == '\\') {
            shown += "\\\\";  // so that an escape cannot be taken for a name's own characters
        } else {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(bytes[0]));
            shown += escape;
        }
        bytes.remove_prefix(1);
    }
    return shown;
}

bool isUtf8(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t length = characterLength(bytes);
        if (length == 0) return false;
        bytes.remove_prefix(length);
    }
    return true;
}

}  // namespace quendral::ui

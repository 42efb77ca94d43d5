#include "cli/printable.h"

#include <cstdio>

#include "cli/console.h"

namespace quendral::cli {
namespace {

// Characters a terminal shows as nothing, or that turn the text around them: bidirectional
// marks and overrides (U+202E writes "gpj.exe" as "exe.jpg"), zero-width characters and the
// like. A name holding them would not read as the bytes it is.
bool isInvisible(unsigned value) {
    return value == 0xAD || value == 0x61C || value == 0x180E ||
           (value >= 0x200B && value <= 0x200F) || (value >= 0x2028 && value <= 0x202E) ||
           (value >= 0x2060 && value <= 0x206F) || value == 0xFEFF ||
           (value >= 0xFFF9 && value <= 0xFFFB);
}

// The length of the UTF-8 character that starts `text`, or 0 when it does not start with one.
std::size_t utf8Length(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    unsigned minimum = 0;
    unsigned value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        minimum = 0x80;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        minimum = 0x800;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        minimum = 0x10000;
        value = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if ((b & 0xC0) != 0x80) return 0;
        value = value << 6 | (b & 0x3F);
    }
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    const bool control = value >= 0x80 && value < 0xA0;  // C1 controls steer terminals too
    if (value < minimum || value > 0x10FFFF || surrogate || control || isInvisible(value)) {
        return 0;
    }
    return length;
}

}  // namespace

std::string printable(std::string_view text, PathStyle style) {
    const std::string_view backslash = style == PathStyle::posix ? "\\\\" : "\\";
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const auto b = static_cast<unsigned char>(text[0]);
        std::size_t take = 1;
        if (b == '\\') {
            out += backslash;
        } else if (b == '\n') {
            out += "\\n";
        } else if (b == '\t') {
            out += "\\t";
        } else if (b == '\r') {
            out += "\\r";
        } else if (b >= 0x20 && b < 0x7F) {
            out += static_cast<char>(b);
        } else if (const std::size_t length = b >= 0x80 ? utf8Length(text) : 0; length > 0) {
            out.append(text.substr(0, length));
            take = length;
        } else {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02x", b);
            out += escape;
        }
        text.remove_prefix(take);
    }
    return out;
}

std::string printable(std::string_view text) {
    return printable(text, platform::systemPathStyle());
}

std::size_t columns(std::string_view text) {
    std::size_t count = 0;
    for (char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

}  // namespace quendral::cli

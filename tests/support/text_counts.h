#pragma once

#include <string_view>

namespace quendral::testing {

// The characters of UTF-8 text: what the window tests' measures take as one pixel each.
inline int characters(std::string_view text) {
    int count = 0;
    for (const char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

}  // namespace quendral::testing

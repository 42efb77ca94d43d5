#pragma once

#include <string>
#include <string_view>

namespace quendral::cli {

// The text as a terminal can show it without being steered by it: control characters and
// bytes that are not UTF-8 become escapes (\n, \t, \xe9), and a backslash is doubled so that
// escapes cannot be mistaken for a name's own characters.
std::string printable(std::string_view text);

// How many terminal columns a printable text takes (one per character).
std::size_t columns(std::string_view text);

}  // namespace quendral::cli

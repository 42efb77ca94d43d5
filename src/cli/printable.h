#pragma once

#include <string>
#include <string_view>

#include "platform/paths.h"

namespace quendral::cli {

using platform::PathStyle;

// The text as a terminal can show it without being steered by it: control characters,
// invisible and bidirectional characters (each of their bytes) and bytes that are not UTF-8
// become escapes (\n, \t, \xe9). Where a name may hold a backslash
// (POSIX) it is doubled, so that escapes cannot be mistaken for a name's own characters; where
// it separates folders (Windows, whose names hold neither backslashes nor control characters)
// it stays as it is, and C:\maps\isle.bmp shows as the user wrote it.
std::string printable(std::string_view text, PathStyle style);

// The same for the system the program runs on.
std::string printable(std::string_view text);

// How many terminal columns a printable text takes (one per character).
std::size_t columns(std::string_view text);

}  // namespace quendral::cli

#pragma once

#include <string>
#include <string_view>

// Windows names files in UTF-16; inside the program a path is UTF-8 on Windows, so that every
// layer above the system calls handles names as bytes on both systems. These two convert at
// the edges: the command line's arguments once, and each path at the system call that takes it.
namespace quendral::platform {

// UTF-16 to UTF-8. A lone surrogate, which Windows allows in names, becomes U+FFFD.
std::string narrow(std::wstring_view wide);

// UTF-8 to UTF-16. Bytes that are not UTF-8 become U+FFFD.
std::wstring widen(std::string_view utf8);

}  // namespace quendral::platform

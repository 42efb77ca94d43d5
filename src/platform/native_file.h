#pragma once

#include <cstdint>

namespace quendral::platform {

// A file the system holds open for us: a descriptor on POSIX systems, a handle on Windows.
using NativeFile = std::intptr_t;
inline constexpr NativeFile kNoFile = -1;

}  // namespace quendral::platform

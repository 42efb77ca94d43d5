#pragma once

#include <string>

// What every command of quendral-convert shares: its exit statuses and the picture names it takes.
namespace quendral::cli {

inline constexpr int kAllConverted = 0;
inline constexpr int kSomeFailed = 1;
inline constexpr int kUsageError = 2;

// Whether a path names a picture by its extension, in any case.
bool endswithbmp(const std::string& path);

}  // namespace quendral::cli

#pragma once

// Where users reach the project, shown in the About box and in the drive error message.
namespace quendral::ui {

inline constexpr const char* kContactEmail = "quendral@example.org";
inline constexpr const char* kWebAddress = "https://example.org/quendral";
inline constexpr const char* kAuthor = "The QUENDRAL developers";

}  // namespace quendral::ui

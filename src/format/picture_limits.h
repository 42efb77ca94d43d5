#pragma once

#include <cstdint>
#include <string_view>

// The sizes of picture, and so of map, that the tool takes, and the words that refuse the
// others. The game's maps, the grid file and the template all share these limits.
namespace quendral {

inline constexpr std::int32_t kMinSide = 20;
inline constexpr std::int32_t kMaxSide = 500;
inline constexpr std::int32_t kMinArea = 1000;
inline constexpr std::int32_t kMaxArea = 32767;

// The limits as a painter reads them, for messages that quote them.
inline constexpr std::string_view kLimitsText = "20 to 500 each way, 1000 to 32,767 tiles";

inline constexpr std::string_view kWidthAbove =
    "BMP width is greater than 500.  Conversion aborted.";
inline constexpr std::string_view kHeightAbove =
    "BMP height is greater than 500.  Conversion aborted.";
inline constexpr std::string_view kWidthBelow = "BMP width is less than 20.  Conversion aborted.";
inline constexpr std::string_view kHeightBelow = "BMP height is less than 20.  Conversion aborted.";
inline constexpr std::string_view kAreaAbove =
    "BMP image area is greater than 32,767.  Conversion aborted";
inline constexpr std::string_view kAreaBelow =
    "BMP image area is less than 1000.  Conversion aborted";
inline constexpr std::string_view kAreaTitle = "Error";

// Whether a picture of this size passes every limit.
inline constexpr bool withinLimits(std::int64_t width, std::int64_t height) {
    return width >= kMinSide && width <= kMaxSide && height >= kMinSide && height <= kMaxSide &&
           width * height >= kMinArea && width * height <= kMaxArea;
}

}  // namespace quendral

#pragma once

#include <algorithm>
#include <cstddef>

// Window and control places are given in twips, 1440 to the inch: at 96 dots per inch 15 twips
// make a pixel. A toolkit turns them into pixels at its window's resolution.
namespace quendral::ui {

inline constexpr int kTwipsPerInch = 1440;
inline constexpr int kStandardDpi = 96;

struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct TwipsSize {
    int width = 0;
    int height = 0;
};

struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

// The room from the origin that holds every place whole, with `margin` beyond the rightmost
// and the lowest.
template <std::size_t count>
constexpr TwipsSize extentOf(const TwipsRect (&places)[count], int margin) {
    TwipsSize extent;
    for (const TwipsRect& place : places) {
        extent.width = std::max(extent.width, place.left + place.width + margin);
        extent.height = std::max(extent.height, place.top + place.height + margin);
    }
    return extent;
}

// Whole pixels, rounded down, as the windows have always been placed.
constexpr int twips(int value, int dpi = kStandardDpi) {
    return value * dpi / kTwipsPerInch;
}

constexpr PixelRect pixels(const TwipsRect& place, int dpi = kStandardDpi) {
    return {twips(place.left, dpi), twips(place.top, dpi), twips(place.width, dpi),
            twips(place.height, dpi)};
}

}  // namespace quendral::ui

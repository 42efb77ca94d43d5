#pragma once

#include <QRect>

// Window and control places are given in twips; at 96 dots per inch 15 twips make a pixel.
namespace quendral::ui {

constexpr int kTwipsPerPixel = 15;

constexpr int twips(int value) {
    return value / kTwipsPerPixel;
}

constexpr QRect twipsrect(int left, int top, int width, int height) {
    return {twips(left), twips(top), twips(width), twips(height)};
}

}  // namespace quendral::ui

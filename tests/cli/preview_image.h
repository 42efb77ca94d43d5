#pragma once

#include <QImage>

#include "preview/indexed_picture.h"

// A preview as Qt's image, so that the tests that read PNG files with Qt compare like with like.
namespace quendral::testing {

inline constexpr QRgb kOutsideMap = qRgb(0, 0, 0);  // the game style where no diamond reaches

inline QImage previewQImage(const preview::IndexedPicture& picture) {
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    for (int y = 0; y < picture.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < picture.width; ++x) {
            const auto& c = picture.colours.at(picture.pixels.at(
                static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                static_cast<std::size_t>(x)));
            line[x] = qRgb(c.red, c.green, c.blue);
        }
    }
    return image;
}

}  // namespace quendral::testing

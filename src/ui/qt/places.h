#pragma once

#include <QColor>
#include <QFile>
#include <QRect>
#include <QSize>
#include <QString>
#include <string>
#include <string_view>

#include "palette/rgb.h"
#include "ui/twips.h"

// The toolkit-free windows of ui/window_design.h in Qt's terms: places, colours and texts.
namespace quendral::ui {

// Qt lays windows out in pixels at 96 dots per inch and scales them for the screen itself.
inline QRect placeOf(const TwipsRect& place) {
    const PixelRect at = pixels(place);
    return {at.left, at.top, at.width, at.height};
}

inline QSize sizeOf(const TwipsSize& size) {
    return {twips(size.width), twips(size.height)};
}

inline QColor colourOf(const palette::Rgb& colour) {
    return {colour.red, colour.green, colour.blue};
}

// A text of the tool's own, in UTF-8.
inline QString textOf(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Names as the system gives them, and back.
inline QString nameOf(std::string_view bytes) {
    return QFile::decodeName(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

inline std::string bytesOf(const QString& name) {
    return QFile::encodeName(name).toStdString();
}

}  // namespace quendral::ui

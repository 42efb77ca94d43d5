#pragma once

#include <QColor>
#include <QFont>

#include "ui/qt/places.h"
#include "ui/window_design.h"

class QWidget;

// The tool's colours and faces: grey windows, a plain sans-serif for every text and a rounded
// informal face for the program's name.
namespace quendral::ui {

// "MS Sans Serif" 8.25 pt: a plain face, 11 pixels at 96 dots per inch.
QFont plainFont();
// The progress bar's face: solid glyphs, without anti-aliasing, so that every pixel of the text
// is text colour or background; at this size its digits stand apart where the plain face's
// touch.
QFont barFont();
// "Comic Sans MS" at the given point size.
QFont informalFont(int points, bool bold = false);

// Paints a window's background grey.
void paintGrey(QWidget& widget);

}  // namespace quendral::ui

/*
 * Builds the tool's fonts from lists of fallback families at pixel sizes derived from point sizes,
 * and gives widgets a filled grey background.
 */
#include "ui/qt/look.h"

#include <QPalette>
#include <QWidget>

namespace quendral::ui {
namespace {

// Pixel sizes keep the twips layout and the text in step whatever the screen's resolution.
int pixels(double points) {
    // Points to pixels at 96 per inch, rounded to nearest: 8.25 pt gives 8.25 × 96 / 72 = 11.0,
    // plus 0.5, truncated to 11.
    return static_cast<int>(points * 96.0 / 72.0 + 0.5);
}

QFont face(const QStringList& families, double points) {
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixels(points));
    return font;
}

}  // namespace

QFont plainFont() {
    QFont font = face({"Liberation Sans", "DejaVu Sans", "sans-serif"}, kPlainPoints);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QFont barFont() {
    QFont font = face({"DejaVu Sans", "Liberation Sans", "sans-serif"}, kPlainPoints);
    font.setStyleHint(QFont::SansSerif, QFont::NoAntialias);
    return font;
}

QFont informalFont(int points, bool bold) {
    QFont font = face({"Comic Neue", "Comic Sans MS", "sans-serif"}, points);
    font.setStyleHint(QFont::SansSerif);
    font.setBold(bold);
    return font;
}

void paintGrey(QWidget& widget) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colourOf(kWindowGrey));
    widget.setPalette(palette);
    // Without autofill a child widget does not paint its Window colour behind itself.
    widget.setAutoFillBackground(true);
}

}  // namespace quendral::ui

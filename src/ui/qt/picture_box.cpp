/*
 * A framed widget that keeps an off-screen image the size of its inner area: clearScreen sizes and
 * fills it, print and filledBox draw into it, and paintEvent copies it to the screen only while
 * autoRedraw is on, otherwise painting plain background. Horizontal places go through toPixels and
 * the scale width; vertical ones are used as pixels.
 */
#include "ui/qt/picture_box.h"

#include <QFontMetricsF>
#include <QPainter>

#include "ui/qt/look.h"

namespace quendral::ui {

PictureBox::PictureBox(QWidget* parent) : QFrame(parent), backColor_(colourOf(kWindowGrey)) {
    // The sunken two-pixel border of a classic picture box.
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    // Needs backColor_, which the initialiser list has already set.
    clearScreen();
}

void PictureBox::setAutoRedraw(bool on) {
    autoRedraw_ = on;
    update();
}

void PictureBox::setBackColor(const QColor& colour) {
    backColor_ = colour;
    clearScreen();
}

void PictureBox::setForeColor(const QColor& colour) {
    foreColor_ = colour;
}

void PictureBox::clearScreen() {
    // A hidden box gets no resize events, so the image follows the box's size here too.
    const QSize inner = contentsRect().size().expandedTo(QSize(1, 1));
    // The image is remade only when the size changed; in either case the fill below wipes it.
    if (inner != image_.size()) image_ = QImage(inner, QImage::Format_RGB32);
    image_.fill(backColor_);
    currentX_ = 0;
    currentY_ = 0;
}

double PictureBox::toPixels(double x) const {
    // With a scale width of 100 over an image 200 pixels wide, x = 25 gives 25 × 200 / 100 = 50
    // pixels.
    return x * image_.width() / scaleWidth();
}

double PictureBox::textWidth(const QString& text) const {
    // The inverse of toPixels: text 50 pixels wide, with a scale of 100 over 200 pixels, measures
    // 50 × 100 / 200 = 25 units.
    return QFontMetricsF(font()).horizontalAdvance(text) * scaleWidth() / image_.width();
}

double PictureBox::textHeight(const QString& /*text*/) const {
    // Stays in pixels, as the vertical places are.
    return QFontMetricsF(font()).height();
}

void PictureBox::print(const QString& text) {
    QPainter painter(&image_);
    painter.setFont(font());
    painter.setPen(foreColor_);
    const QFontMetricsF metrics(font());
    // The current Y is the top of the line, so the baseline goes one ascent below it.
    painter.drawText(QPointF(toPixels(currentX_), currentY_ + metrics.ascent()), text);
    currentX_ = 0;
    currentY_ += metrics.height();
}

void PictureBox::filledBox(double x1, double y1, double x2, double y2) {
    const int left = qRound(toPixels(std::min(x1, x2)));
    const int right = qRound(toPixels(std::max(x1, x2)));
    const int top = qRound(std::min(y1, y2));
    const int bottom = qRound(std::max(y1, y2));
    // A box that rounds to no width or no height draws nothing.
    if (right <= left || bottom <= top) return;
    QPainter painter(&image_);
    if (drawMode_ == kNotXorPen) {
        // Each channel becomes the complement of pen XOR pixel.
        painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    }
    painter.fillRect(QRect(left, top, right - left, bottom - top), foreColor_);
}

void PictureBox::refresh() {
    // repaint paints at once, while update waits for the event loop.
    repaint();
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    if (autoRedraw_) {
        painter.drawImage(contentsRect().topLeft(), image_);
    } else {
        painter.fillRect(contentsRect(), backColor_);
    }
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    clearScreen();
}

}  // namespace quendral::ui

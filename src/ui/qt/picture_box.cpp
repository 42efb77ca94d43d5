#include "ui/qt/picture_box.h"

#include <QFontMetricsF>
#include <QPainter>

#include "ui/qt/look.h"

namespace quendral::ui {

PictureBox::PictureBox(QWidget* parent) : QFrame(parent), backcolor_(colourOf(kWindowGrey)) {
    // The sunken two-pixel border of a classic picture box.
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    cls();
}

void PictureBox::setautoredraw(bool on) {
    autoredraw_ = on;
    update();
}

void PictureBox::setbackcolor(const QColor& colour) {
    backcolor_ = colour;
    cls();
}

void PictureBox::setforecolor(const QColor& colour) {
    forecolor_ = colour;
}

void PictureBox::cls() {
    // A hidden box gets no resize events, so the image follows the box's size here too.
    const QSize inner = contentsRect().size().expandedTo(QSize(1, 1));
    if (inner != image_.size()) image_ = QImage(inner, QImage::Format_RGB32);
    image_.fill(backcolor_);
    currentx_ = 0;
    currenty_ = 0;
}

double PictureBox::topixels(double x) const {
    return x * image_.width() / scalewidth();
}

double PictureBox::textwidth(const QString& text) const {
    return QFontMetricsF(font()).horizontalAdvance(text) * scalewidth() / image_.width();
}

double PictureBox::textheight(const QString& /*text*/) const {
    return QFontMetricsF(font()).height();
}

void PictureBox::print(const QString& text) {
    QPainter painter(&image_);
    painter.setFont(font());
    painter.setPen(forecolor_);
    const QFontMetricsF metrics(font());
    painter.drawText(QPointF(topixels(currentx_), currenty_ + metrics.ascent()), text);
    currentx_ = 0;
    currenty_ += metrics.height();
}

void PictureBox::filledbox(double x1, double y1, double x2, double y2) {
    const int left = qRound(topixels(std::min(x1, x2)));
    const int right = qRound(topixels(std::max(x1, x2)));
    const int top = qRound(std::min(y1, y2));
    const int bottom = qRound(std::max(y1, y2));
    if (right <= left || bottom <= top) return;
    QPainter painter(&image_);
    if (drawmode_ == kNotXorPen) {
        // Each channel becomes the complement of pen XOR pixel.
        painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    }
    painter.fillRect(QRect(left, top, right - left, bottom - top), forecolor_);
}

void PictureBox::refresh() {
    repaint();
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    if (autoredraw_) {
        painter.drawImage(contentsRect().topLeft(), image_);
    } else {
        painter.fillRect(contentsRect(), backcolor_);
    }
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    cls();
}

}  // namespace quendral::ui

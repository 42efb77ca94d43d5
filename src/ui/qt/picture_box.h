#pragma once

#include <QColor>
#include <QFrame>
#include <QImage>
#include <QString>
#include <optional>

// A drawing surface with a kept image: what is drawn goes into the image, and the screen shows
// the image whenever the box is painted. Horizontal places are in units of `scalewidth` across
// the inner width; vertical places are in pixels.
namespace quendral::ui {

class PictureBox : public QFrame {
    Q_OBJECT

  public:
    static constexpr int kNotXorPen = 10;
    static constexpr int kCopyPen = 13;

    explicit PictureBox(QWidget* parent = nullptr);

    bool autoRedraw() const { return autoRedraw_; }
    void setAutoRedraw(bool on);
    void setBackColor(const QColor& colour);
    void setForeColor(const QColor& colour);

    // Clears the image to the background colour; the current position goes to the top left.
    void clearScreen();
    void setScaleWidth(double units) { scaleWidth_ = units; }
    // Pixels across the inner width until a scale is set.
    double scaleWidth() const { return scaleWidth_.value_or(image_.width()); }
    double scaleHeight() const { return image_.height(); }
    void setDrawMode(int mode) { drawMode_ = mode; }
    double textWidth(const QString& text) const;
    double textHeight(const QString& text) const;
    void setCurrentX(double x) { currentX_ = x; }
    void setCurrentY(double y) { currentY_ = y; }
    // Draws the text at the current position in the foreground colour, then moves to the next line.
    void print(const QString& text);
    // A box filled with the foreground colour between two corners, in the pen mode.
    void filledBox(double x1, double y1, double x2, double y2);
    // Shows the image on the screen at once.
    void refresh();

    const QImage& image() const { return image_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    double toPixels(double x) const;

    QImage image_;
    QColor backColor_;
    QColor foreColor_;
    bool autoRedraw_ = false;
    std::optional<double> scaleWidth_;
    int drawMode_ = kCopyPen;
    double currentX_ = 0;
    double currentY_ = 0;
};

}  // namespace quendral::ui

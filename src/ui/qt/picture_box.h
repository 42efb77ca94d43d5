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

    bool autoredraw() const { return autoredraw_; }
    void setautoredraw(bool on);
    void setbackcolor(const QColor& colour);
    void setforecolor(const QColor& colour);

    // Clears the image to the background colour; the current position goes to the top left.
    void cls();
    void setscalewidth(double units) { scalewidth_ = units; }
    // Pixels across the inner width until a scale is set.
    double scalewidth() const { return scalewidth_.value_or(image_.width()); }
    double scaleheight() const { return image_.height(); }
    void setdrawmode(int mode) { drawmode_ = mode; }
    double textwidth(const QString& text) const;
    double textheight(const QString& text) const;
    void setcurrentx(double x) { currentx_ = x; }
    void setcurrenty(double y) { currenty_ = y; }
    // Draws the text at the current position in the foreground colour, then moves to the next line.
    void print(const QString& text);
    // A box filled with the foreground colour between two corners, in the pen mode.
    void filledbox(double x1, double y1, double x2, double y2);
    // Shows the image on the screen at once.
    void refresh();

    const QImage& image() const { return image_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    double topixels(double x) const;

    QImage image_;
    QColor backcolor_;
    QColor forecolor_;
    bool autoredraw_ = false;
    std::optional<double> scalewidth_;
    int drawmode_ = kCopyPen;
    double currentx_ = 0;
    double currenty_ = 0;
};

}  // namespace quendral::ui

// draw_icon ICON.svg ICON.png: draws the program's icon, a small island in the sea, once as
// SVG and once as a 128 x 128 PNG from the same shapes.
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 128;  // the PNG; the shapes are drawn on a 64 x 64 grid

struct Point {
    double x, y;
};

struct Shape {
    const char* colour;
    std::vector<Point> points;
};

// The beach, the land a little inside it, a forest and a snow-capped mountain.
std::vector<Shape> shapes() {
    const std::vector<Point> coast = {{14, 39}, {11, 29}, {17, 18}, {30, 12}, {43, 14},
                                      {52, 22}, {54, 34}, {48, 45}, {37, 51}, {23, 50}};
    std::vector<Point> land;
    for (const Point& p : coast)
        land.push_back({32 + 0.84 * (p.x - 32), 32 + 0.84 * (p.y - 32)});
    return {
        {"#e8d08c", coast},
        {"#68b848", land},
        {"#1c702c", {{17, 36}, {19, 29}, {25, 28}, {29, 34}, {27, 42}, {21, 44}}},
        {"#807670", {{30, 41}, {40, 20}, {49, 41}}},
        {"#f4f8fc", {{40, 20}, {36.7, 27}, {38.4, 25.8}, {40, 28}, {41.6, 25.8}, {43.3, 27}}},
    };
}

constexpr const char* kSea = "#2858b0";

std::string svg() {
    std::string out =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" "
        "viewBox=\"0 0 64 64\">\n";
    out += "  <rect x=\"2\" y=\"2\" width=\"60\" height=\"60\" rx=\"12\" fill=\"" +
           std::string{kSea} + "\"/>\n";
    for (const Shape& s : shapes()) {
        out += "  <polygon fill=\"" + std::string{s.colour} + "\" points=\"";
        for (const Point& p : s.points)
            out += QString("%1,%2 ").arg(p.x).arg(p.y).toStdString();
        out.back() = '"';
        out += "/>\n";
    }
    return out + "</svg>\n";
}

QImage png() {
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(kSize / 64.0, kSize / 64.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(kSea));
    painter.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    for (const Shape& s : shapes()) {
        QPolygonF polygon;
        for (const Point& p : s.points)
            polygon << QPointF(p.x, p.y);
        painter.setBrush(QColor(s.colour));
        painter.drawPolygon(polygon);
    }
    return image;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::cerr << "usage: draw_icon ICON.svg ICON.png\n";
        return 2;
    }
    std::ofstream(argv[1]) << svg();
    if (!png().save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::cerr << argv[2] << ": could not write the icon\n";
        return 1;
    }
    return 0;
}

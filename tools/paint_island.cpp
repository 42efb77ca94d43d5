// paint_island TEMPLATE.bmp VIEW.png: paints an island into a template made by
// quendral-convert --template, as a user would in a paint program, and writes VIEW.png, the
// painted picture as any picture viewer shows it, four times enlarged.
#include <QImage>
#include <cmath>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "format/byte_fields.h"
#include "support/picture_size.h"

namespace {

// Terrain indices, and the index of each one's form with a river.
enum Index : unsigned char {
    ocean = 0,
    jungle = 1,
    forest = 2,
    plains = 3,
    tundra = 6,
    hills = 7,
    mountains = 8,
    swamp = 9,
    grassland = 10,
    desert = 11,
    glacier = 15,
};

unsigned char withRiver(unsigned char index) {
    switch (index) {
        case jungle:
            return 5;
        case forest:
            return 16;
        case plains:
            return 14;
        case tundra:
            return 17;
        case hills:
            return 18;
        case mountains:
            return 19;
        case swamp:
            return 13;
        case grassland:
            return 12;
        case desert:
            return 20;
        case glacier:
            return 21;
        default:
            return index;
    }
}

// The terrain of a point by its height above the coast, 0 at the shore and 1 at the peak.
unsigned char mainland(int x, int y, int width, int height, double h) {
    if (h < 0.12) {
        if (y > height * 6 / 10) return x > width / 2 ? desert : swamp;
        return y < height / 3 ? tundra : plains;
    }
    if (h < 0.38) return x < width * 3 / 8 ? jungle : grassland;
    if (h < 0.58) return std::sin(x * 0.45) + std::cos(y * 0.5) > 0 ? forest : grassland;
    if (h < 0.76) return hills;
    if (h < 0.9) return mountains;
    return glacier;
}

// A river winds from the hills south to the coast.
bool onRiver(int x, int y, int width, int height) {
    const double course = width * 0.45 + 4 * std::sin(y * 0.35);
    return y > height * 0.6 && std::abs(x - course) < 1.0;
}

unsigned char terrainAt(int x, int y, int width, int height) {
    const double relativeX = (x - width * 0.45) / (width * 0.38);
    const double relativeY = (y - height * 0.55) / (height * 0.38);
    const double angle = std::atan2(relativeY, relativeX);
    const double coast = 1 + 0.13 * std::sin(3 * angle + 0.5) + 0.06 * std::sin(7 * angle);
    const double r = std::hypot(relativeX, relativeY) / coast;
    const double islet = std::hypot(x - width * 0.86, y - height * 0.17) / (height * 0.11);
    unsigned char index = ocean;
    if (r < 1) {
        index = mainland(x, y, width, height, 1 - r);
    } else if (islet < 1) {
        index = islet < 0.55 ? glacier : tundra;
    }
    return index != ocean && onRiver(x, y, width, height) ? withRiver(index) : index;
}

std::string readAll(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::cerr << "usage: paint_island TEMPLATE.bmp VIEW.png\n";
        return 2;
    }
    std::string bmp = readAll(argv[1]);
    if (bmp.size() < 54 || bmp.compare(0, 2, "BM") != 0) {
        std::cerr << argv[1] << ": not a template\n";
        return 1;
    }
    const int offset = quendral::readInt32(bmp.substr(10, 4)).value();
    const int width = static_cast<int>(quendral::testing::declaredSize(bmp).width);
    const int height = quendral::readInt32(bmp.substr(22, 4)).value();
    const int rowBytes = (width + 3) / 4 * 4;
    if (bmp.size() != static_cast<std::size_t>(offset + rowBytes * height)) {
        std::cerr << argv[1] << ": not a template\n";
        return 1;
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Rows are stored bottom row first.
            const auto at = static_cast<std::size_t>(offset + (height - 1 - y) * rowBytes + x);
            bmp[at] = static_cast<char>(terrainAt(x, y, width, height));
        }
    }
    std::ofstream(argv[1], std::ios::binary) << bmp;

    const QImage painted(QString::fromLocal8Bit(argv[1]), "BMP");
    const QImage view =
        painted.convertToFormat(QImage::Format_RGB32)
            .scaled(width * 4, height * 4, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (painted.isNull() || !view.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::cerr << argv[2] << ": could not write the view\n";
        return 1;
    }
    return 0;
}

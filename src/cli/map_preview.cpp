#include "cli/map_preview.h"

#include <QBuffer>
#include <algorithm>

#include "cli/diamond_layout.h"
#include "mapbuild/map_reader.h"
#include "mapbuild/run.h"
#include "palette/terrain_colours.h"
#include "platform/files.h"

namespace quendral::cli {
namespace {

QRgb tilecolour(unsigned char terrain) {
    const palette::Rgb c = palette::terraincolour(terrain);
    return qRgb(c.red, c.green, c.blue);
}

// A river tile gets a line of river blue across its middle, in either style, so rivers show
// where they were painted even beside water.
constexpr QRgb kRiverMark =
    qRgb(palette::kRiverBlue.red, palette::kRiverBlue.green, palette::kRiverBlue.blue);

bool hasriver(unsigned char terrain) {
    return (terrain & kRiverBit) != 0;
}

void drawsquare(QImage& image, int x, int y, unsigned char terrain) {
    for (int row = 0; row < kPreviewTile; ++row) {
        const bool mark = row == kRiverRow && hasriver(terrain);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y * kPreviewTile + row));
        std::fill_n(line + x * kPreviewTile, kPreviewTile, mark ? kRiverMark : tilecolour(terrain));
    }
}

void drawdiamond(QImage& image, int x, int y, unsigned char terrain) {
    for (int row = 0; row < kDiamondHeight; ++row) {
        const bool mark = row == kDiamondRiverRow && hasriver(terrain);
        const Span span = diamondrow(row);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(diamondtop(y) + row));
        std::fill_n(line + diamondleft(x, y) + span.first, span.count,
                    mark ? kRiverMark : tilecolour(terrain));
    }
}

QImage drawflat(const MapTiles& map) {
    QImage image(map.width * kPreviewTile, map.height * kPreviewTile, QImage::Format_RGB32);
    for (int y = 0; y < map.height; ++y) {
        for (int x = 0; x < map.width; ++x)
            drawsquare(image, x, y, map.terrain[static_cast<std::size_t>(y * map.width + x)]);
    }
    return image;
}

QImage drawgame(const MapTiles& map) {
    const PixelSize size = gamepreviewsize(map.width, map.height);
    QImage image(size.width, size.height, QImage::Format_RGB32);
    image.fill(kOutsideMap);
    for (int y = 0; y < map.height; ++y) {
        for (int x = 0; x < map.width; ++x)
            drawdiamond(image, x, y, map.terrain[static_cast<std::size_t>(y * map.width + x)]);
    }
    return image;
}

}  // namespace

Expected<QImage, std::string> previewimage(const std::string& mapbytes, PreviewStyle style) {
    const auto map = readmap(mapbytes);
    if (!map) return Unexpected{map.error()};
    return style == PreviewStyle::game ? drawgame(*map) : drawflat(*map);
}

Expected<void, std::string> writepreview(const std::string& mappath, const std::string& pngpath,
                                         PreviewStyle style, bool replace) {
    const auto bytes = readmapfile(mappath);
    if (!bytes) return Unexpected{bytes.error()};
    const auto image = previewimage(*bytes, style);
    if (!image) return Unexpected{"Could not preview " + mappath + ": " + image.error() + "."};

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image->save(&buffer, "PNG"))
        return Unexpected{"Could not encode the preview of " + mappath + "."};
    auto saved = platform::savefile(
        pngpath, std::string_view{png.constData(), static_cast<std::size_t>(png.size())}, replace);
    if (!saved) return Unexpected{fileFailureText(saved.error())};
    return {};
}

}  // namespace quendral::cli

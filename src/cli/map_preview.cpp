#include "cli/map_preview.h"

#include <QBuffer>
#include <algorithm>

#include "mapbuild/map_file.h"
#include "mapbuild/map_reader.h"
#include "mapbuild/run.h"
#include "palette/terrain_colours.h"
#include "platform/files.h"

namespace quendral::cli {
namespace {

constexpr std::size_t kTilesStart = kMapHeaderBytes + kFillerBytes;

void filltile(QImage& image, int x, int y, QRgb colour) {
    for (int row = 0; row < kPreviewTile; ++row) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y * kPreviewTile + row));
        std::fill_n(line + x * kPreviewTile, kPreviewTile, colour);
    }
}

// A river tile gets a line of river blue across its middle, so rivers show where they were
// painted even beside water.
void markriver(QImage& image, int x, int y) {
    const palette::Rgb blue = palette::kRiverBlue;
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y * kPreviewTile + kRiverRow));
    std::fill_n(line + x * kPreviewTile, kPreviewTile, qRgb(blue.red, blue.green, blue.blue));
}

}  // namespace

Expected<QImage, std::string> previewimage(const std::string& mapbytes) {
    const auto size = readmap(mapbytes);  // checks that every tile lies in the bytes
    if (!size) return Unexpected{size.error()};
    QImage image(size->width * kPreviewTile, size->height * kPreviewTile, QImage::Format_RGB32);
    std::size_t at = kTilesStart;
    for (int y = 0; y < size->height; ++y) {
        for (int x = 0; x < size->width; ++x, at += kTileBytes) {
            const auto terrain = static_cast<unsigned char>(mapbytes[at]);
            const palette::Rgb c = palette::terraincolour(terrain);
            filltile(image, x, y, qRgb(c.red, c.green, c.blue));
            if ((terrain & palette::kRiver) != 0) markriver(image, x, y);
        }
    }
    return image;
}

Expected<void, std::string> writepreview(const std::string& mappath, const std::string& pngpath,
                                         bool replace) {
    const auto bytes = readmapfile(mappath);
    if (!bytes) return Unexpected{bytes.error()};
    const auto image = previewimage(*bytes);
    if (!image) return Unexpected{"Could not preview " + mappath + ": " + image.error() + "."};

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image->save(&buffer, "PNG"))
        return Unexpected{"Could not encode the preview of " + mappath + "."};
    auto saved = platform::savefile(
        pngpath, std::string_view{png.constData(), static_cast<std::size_t>(png.size())}, replace);
    if (!saved) return Unexpected{filefailuretext(saved.error())};
    return {};
}

}  // namespace quendral::cli

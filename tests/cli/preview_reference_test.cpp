// The preview writer against previews of the same maps drawn by the Qt preview program that
// came before it: the PNG bytes may differ, every decoded pixel must not.
#include <png.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>

#include "cli/map_preview.h"
#include "cli/preview_reference_maps.h"
#include "preview/png_encoder.h"

namespace quendral {
namespace {

struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;  // three bytes a pixel, top row first
};

std::optional<RgbPicture> decodePng(const std::string& bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return {};
    image.format = PNG_FORMAT_RGB;
    RgbPicture picture{static_cast<int>(image.width), static_cast<int>(image.height), {}};
    picture.pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr)) return {};
    return picture;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The first pixel where the two differ, as "x,y", or nothing.
std::string firstDifference(const RgbPicture& made, const RgbPicture& reference) {
    for (std::size_t i = 0; i < made.pixels.size(); i += 3) {
        if (!std::equal(made.pixels.begin() + static_cast<std::ptrdiff_t>(i),
                        made.pixels.begin() + static_cast<std::ptrdiff_t>(i + 3),
                        reference.pixels.begin() + static_cast<std::ptrdiff_t>(i))) {
            const std::size_t pixel = i / 3;
            return std::to_string(pixel % static_cast<std::size_t>(made.width)) + "," +
                   std::to_string(pixel / static_cast<std::size_t>(made.width));
        }
    }
    return {};
}

TEST(PreviewReference, EachPixelIsThatOfTheQtPreview) {
    for (const auto& [name, map] : testing::referenceMaps()) {
        // Each style as --preview=STYLE names it.
        for (const std::string word : {"game", "flat"}) {
            const std::string file = name + "." + word + ".png";
            SCOPED_TRACE(file);
            const auto style = cli::previewStyleNamed(word);
            ASSERT_TRUE(style.has_value());
            const auto reference = decodePng(readFile(QUENDRAL_REFERENCE_PREVIEWS "/" + file));
            ASSERT_TRUE(reference.has_value());
            const auto picture = cli::previewImage(map.bytes(), *style);
            ASSERT_TRUE(picture.has_value()) << picture.error();
            const auto png = preview::encodePng(*picture);
            ASSERT_TRUE(png.has_value()) << png.error();
            const auto made = decodePng(*png);
            ASSERT_TRUE(made.has_value());
            ASSERT_EQ(made->width, reference->width);
            ASSERT_EQ(made->height, reference->height);
            EXPECT_EQ(firstDifference(*made, *reference), "");
        }
    }
}

// An indexed PNG holds the preview's few colours in a byte a pixel, a third of the RGB data.
TEST(PreviewReference, ThePreviewIsAnIndexedPng) {
    const auto map = testing::referenceMaps().back().map;
    const auto png = preview::encodePng(*cli::previewImage(map.bytes(), cli::PreviewStyle::game));
    ASSERT_TRUE(png.has_value());
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, png->data(), png->size()));
    EXPECT_NE(image.format & PNG_FORMAT_FLAG_COLORMAP, 0u);
    png_image_free(&image);
}

TEST(PreviewReference, APictureWithoutAColourTableIsRefused) {
    preview::IndexedPicture picture{2, 2, {}, std::vector<std::uint8_t>(4, 0)};
    EXPECT_FALSE(preview::encodePng(picture).has_value());
}

}  // namespace
}  // namespace quendral

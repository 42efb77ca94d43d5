#include "ui/win32/percent_bar.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

#include "ui/win32/look.h"
#include "ui/window_design.h"

namespace quendral::ui::win32 {
namespace {

constexpr int kWidth = 257;  // the bar's inner width at 96 dpi
constexpr int kHeight = 21;

enum class Shade { grey, text, bar, whiteText, other };

// The bar's pixels, each named by what it shows.
std::vector<std::vector<Shade>> drawn(float percent) {
    const HFONT font = makeFont(chosenFaces().plain, kPlainPoints, kStandardDpi, false, false);
    const HBITMAP image = drawBar(font, kWidth, kHeight, percent);
    DIBSECTION section{};
    GetObjectW(image, sizeof section, &section);
    const auto* bits = static_cast<const std::uint32_t*>(section.dsBm.bmBits);
    const std::map<std::uint32_t, Shade> shades{{0xc0c0c0, Shade::grey},
                                                {0x0000c0, Shade::text},
                                                {0x3f3fff, Shade::bar},
                                                {0xffffff, Shade::whiteText}};
    std::vector<std::vector<Shade>> rows(kHeight, std::vector<Shade>(kWidth));
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const auto found = shades.find(bits[y * kWidth + x] & 0xffffff);
            rows[y][x] = found == shades.end() ? Shade::other : found->second;
        }
    }
    DeleteObject(image);
    DeleteObject(font);
    return rows;
}

int count(const std::vector<std::vector<Shade>>& rows, Shade shade, int from = 0, int to = kWidth) {
    int found = 0;
    for (const auto& row : rows) {
        for (int x = from; x < to; ++x)
            found += row[x] == shade ? 1 : 0;
    }
    return found;
}

// Left of the box's edge only the box and the text inverted in it; right of it only grey and
// the text in its own colour; nothing else anywhere.
TEST(PercentBar, TheBoxInvertsTheTextItCovers) {
    for (const float percent : {0.0f, 7.0f, 50.0f, 100.0f}) {
        const auto rows = drawn(percent);
        const int edge = static_cast<int>(percent * kWidth / 100 + 0.5f);
        SCOPED_TRACE(percent);
        EXPECT_EQ(count(rows, Shade::other), 0);
        EXPECT_EQ(count(rows, Shade::grey, 0, edge) + count(rows, Shade::text, 0, edge), 0);
        EXPECT_EQ(count(rows, Shade::bar, edge) + count(rows, Shade::whiteText, edge), 0);
        EXPECT_EQ(count(rows, Shade::bar), edge * kHeight - count(rows, Shade::whiteText));
    }
    // At 50 the edge runs through the centred text: part of it white, part blue on grey.
    const auto half = drawn(50);
    EXPECT_GT(count(half, Shade::whiteText), 0);
    EXPECT_GT(count(half, Shade::text), 0);
    EXPECT_EQ(count(drawn(100), Shade::text), 0);
    EXPECT_GT(count(drawn(100), Shade::whiteText), 0);
}

// "%" alone at 0, centred both ways.
TEST(PercentBar, TheTextIsCentred) {
    const auto rows = drawn(0);
    int left = kWidth, right = -1, top = kHeight, bottom = -1;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (rows[y][x] != Shade::text) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    ASSERT_GE(right, 0) << "no text drawn";
    EXPECT_NEAR(left + right, kWidth - 1, 3);
    EXPECT_LT(right - left, 15) << "more than a percent sign";
    EXPECT_NEAR(top + bottom, kHeight - 1, 5);
}

}  // namespace
}  // namespace quendral::ui::win32

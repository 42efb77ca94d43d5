#pragma once

// Where the game preview puts a tile: the game lays the map out as staggered rows of diamonds,
// twice as wide as tall, the tile of column x and row y at the game's doubled column
// 2x + (y mod 2), each row half a diamond below the one before and interlocking with it.
namespace quendral::preview {

inline constexpr int kDiamondWidth = 16;
inline constexpr int kDiamondHeight = 8;
inline constexpr int kDiamondRowStep = kDiamondHeight / 2;
inline constexpr int kDiamondRiverRow = 4;  // the row of a diamond's pixels that marks a river
static_assert(kDiamondWidth == 2 * kDiamondHeight, "diamondrow draws diamonds twice as wide");

struct PixelSize {
    int width = 0;
    int height = 0;
};

// The picture of a map of `width` x `height` tiles: the odd rows stick out half a diamond on
// the right, the last row half a diamond below.
constexpr PixelSize gamePreviewSize(int width, int height) {
    return {kDiamondWidth * width + kDiamondWidth / 2, kDiamondRowStep * height + kDiamondRowStep};
}

// The top left corner of the box that holds the diamond of tile (x, y).
constexpr int diamondLeft(int x, int y) {
    return kDiamondWidth / 2 * (2 * x + y % 2);
}
constexpr int diamondTop(int y) {
    return kDiamondRowStep * y;
}

// The pixels of one row of a diamond's box that the diamond holds: those whose centre lies
// inside it. No pixel centre lies on an edge, so the diamonds of a map cover its picture with
// no gap and no overlap, the rows 2, 6, 10, 14, 14, 10, 6 and 2 pixels long.
struct Span {
    int first = 0;
    int count = 0;
};
constexpr Span diamondRow(int row) {
    // Pixel (i, row) is inside when |2i + 1 - 16| + 2 |2row + 1 - 8| < 16, so from i = d on,
    // with d = |2row + 1 - 8|.
    const int twice = 2 * row + 1 - kDiamondHeight;
    const int first = twice < 0 ? -twice : twice;
    return {first, kDiamondWidth - 2 * first};
}

}  // namespace quendral::preview

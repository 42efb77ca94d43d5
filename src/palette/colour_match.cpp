#include "palette/colour_match.h"

#include <array>
#include <bit>
#include <cstdint>
#include <limits>

#include "palette/terrain_colours.h"

namespace quendral::palette {
namespace {

// The colour space is cut into cells of 16 x 16 x 16 colours. Each cell lists, as a bit per
// terrain index, the terrain colours that can be nearest to some colour in it, so a colour is
// measured against one or two terrain colours, not all 21.
constexpr int kCellShift = 4;
constexpr int kCellsPerSide = 256 >> kCellShift;

constexpr std::size_t cellof(Rgb c) {
    return static_cast<std::size_t>((c.red >> kCellShift) * kCellsPerSide * kCellsPerSide +
                                    (c.green >> kCellShift) * kCellsPerSide +
                                    (c.blue >> kCellShift));
}

constexpr std::array<Rgb, kTerrainKinds> kColours = [] {
    std::array<Rgb, kTerrainKinds> colours{};
    for (int i = 0; i < kTerrainKinds; ++i)
        colours[static_cast<std::size_t>(i)] = indexcolour(i);
    return colours;
}();

// Indices whose colour an earlier index already has never win a tie.
constexpr bool repeated(std::size_t index) {
    for (std::size_t j = 0; j < index; ++j) {
        if (kColours[j] == kColours[index]) return true;
    }
    return false;
}

// The least and the greatest squared distance of a channel value from a cell's channel range.
struct Span {
    int least = 0;
    int most = 0;
};

constexpr Span channelspan(int value, int low) {
    const int high = low + (1 << kCellShift) - 1;
    const int least = value < low ? low - value : value > high ? value - high : 0;
    const int most = value - low > high - value ? value - low : high - value;
    return {least * least, most * most};
}

constexpr std::uint32_t candidates(int red, int green, int blue) {
    std::array<Span, kTerrainKinds> spans{};
    int bound =
        std::numeric_limits<int>::max();  // no colour of the cell lies farther from its nearest
    for (std::size_t i = 0; i < kColours.size(); ++i) {
        const Span r = channelspan(kColours[i].red, red);
        const Span g = channelspan(kColours[i].green, green);
        const Span b = channelspan(kColours[i].blue, blue);
        spans[i] = {r.least + g.least + b.least, r.most + g.most + b.most};
        if (spans[i].most < bound) bound = spans[i].most;
    }
    std::uint32_t mask = 0;
    for (std::size_t i = 0; i < kColours.size(); ++i) {
        if (!repeated(i) && spans[i].least <= bound) mask |= std::uint32_t{1} << i;
    }
    return mask;
}

constexpr auto kCells = [] {
    std::array<std::uint32_t, kCellsPerSide * kCellsPerSide * kCellsPerSide> cells{};
    for (int r = 0; r < kCellsPerSide; ++r) {
        for (int g = 0; g < kCellsPerSide; ++g) {
            for (int b = 0; b < kCellsPerSide; ++b) {
                cells[static_cast<std::size_t>((r * kCellsPerSide + g) * kCellsPerSide + b)] =
                    candidates(r << kCellShift, g << kCellShift, b << kCellShift);
            }
        }
    }
    return cells;
}();

// The terrain colours stay apart by at least twice the far distance (see kFarDistance).
constexpr bool apart() {
    for (std::size_t i = 0; i < kColours.size(); ++i) {
        for (std::size_t j = i + 1; j < kColours.size(); ++j) {
            if (kColours[i] == kColours[j]) continue;
            if (distance2(kColours[i], kColours[j]) < 4 * kFarDistance * kFarDistance) return false;
        }
    }
    return true;
}
static_assert(apart(), "two terrain colours lie within twice the far distance of each other");

}  // namespace

Match nearestterrain(Rgb colour) {
    Match best{0, std::numeric_limits<int>::max()};
    // Bits in rising order with a strict comparison: a tie keeps the lower index.
    for (std::uint32_t mask = kCells[cellof(colour)]; mask != 0; mask &= mask - 1) {
        const int index = std::countr_zero(mask);
        const int d = distance2(colour, kColours[static_cast<std::size_t>(index)]);
        if (d < best.distance2) best = {index, d};
    }
    return best;
}

}  // namespace quendral::palette

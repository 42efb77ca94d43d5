#include "palette/colour_match.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <utility>

#include "palette/terrain_colours.h"

namespace quendral::palette {
namespace {

// The colour space is cut into cells of 16 x 16 x 16 colours. Each cell lists, as a bit per
// terrain index, the terrain colours that can be nearest to some colour in it, so a colour is
// measured against 1.6 terrain colours on average, not all 21. (Smaller cells would take the
// compiler far longer, or a millisecond and more at the start of each run.)
constexpr int kCellShift = 4;
constexpr int kCellsPerSide = 256 >> kCellShift;

constexpr std::size_t cellOf(Rgb c) {
    return static_cast<std::size_t>((c.red >> kCellShift) * kCellsPerSide * kCellsPerSide +
                                    (c.green >> kCellShift) * kCellsPerSide +
                                    (c.blue >> kCellShift));
}

constexpr std::array<Rgb, kTerrainKinds> kColours = [] {
    std::array<Rgb, kTerrainKinds> colours{};
    for (int i = 0; i < kTerrainKinds; ++i)
        colours[static_cast<std::size_t>(i)] = indexColour(i);
    return colours;
}();

// The least and the greatest squared distance of a channel value from a cell's channel range.
struct Span {
    int least = 0;
    int most = 0;
};

constexpr Span channelSpan(int value, int low) {
    const int high = low + (1 << kCellShift) - 1;
    const int least = value < low ? low - value : value > high ? value - high : 0;
    const int most = value - low > high - value ? value - low : high - value;
    return {least * least, most * most};
}

// Each terrain colour's spans from every cell range of each channel, worked out once for the
// table below, so that it takes the compiler little time.
struct ChannelSpans {
    std::array<std::array<Span, kCellsPerSide>, kTerrainKinds> red, green, blue;
};

constexpr ChannelSpans kSpans = [] {
    ChannelSpans spans{};
    for (std::size_t i = 0; i < kColours.size(); ++i) {
        for (int cell = 0; cell < kCellsPerSide; ++cell) {
            const auto at = static_cast<std::size_t>(cell);
            spans.red[i][at] = channelSpan(kColours[i].red, cell << kCellShift);
            spans.green[i][at] = channelSpan(kColours[i].green, cell << kCellShift);
            spans.blue[i][at] = channelSpan(kColours[i].blue, cell << kCellShift);
        }
    }
    return spans;
}();

// The indices that may win: an index whose colour an earlier one has never wins a tie.
constexpr std::uint32_t kFirstOfColour = [] {
    std::uint32_t mask = 0;
    for (std::size_t i = 0; i < kColours.size(); ++i) {
        bool repeated = false;
        for (std::size_t j = 0; j < i; ++j)
            repeated = repeated || kColours[j] == kColours[i];
        if (!repeated) mask |= std::uint32_t{1} << i;
    }
    return mask;
}();

// Whether every colour of the cell from `low` on is nearer to `rival` than to `colour`: the
// cell lies wholly on the rival's side of the plane halfway between them.
constexpr bool nearerThroughout(Rgb rival, Rgb colour, const int (&low)[3]) {
    const int r[3] = {rival.red, rival.green, rival.blue};
    const int c[3] = {colour.red, colour.green, colour.blue};
    // |p - rival|^2 - |p - colour|^2 = 2 p.(c - r) + |r|^2 - |c|^2, at its greatest in the cell.
    int most = 0;
    for (int k = 0; k < 3; ++k) {
        const int d = c[k] - r[k];
        const int p = d > 0 ? low[k] + (1 << kCellShift) - 1 : low[k];
        most += 2 * p * d + r[k] * r[k] - c[k] * c[k];
    }
    return most < 0;
}

constexpr std::uint32_t candidates(std::size_t red, std::size_t green, std::size_t blue) {
    std::array<int, kTerrainKinds> least{};
    int bound =
        std::numeric_limits<int>::max();  // no colour of the cell lies farther from its nearest
    for (std::size_t i = 0; i < kColours.size(); ++i) {
        const Span r = kSpans.red[i][red];
        const Span g = kSpans.green[i][green];
        const Span b = kSpans.blue[i][blue];
        least[i] = r.least + g.least + b.least;
        const int most = r.most + g.most + b.most;
        if (most < bound) bound = most;
    }
    std::uint32_t mask = 0;
    for (std::size_t i = 0; i < kColours.size(); ++i) {
        if (least[i] <= bound) mask |= std::uint32_t{1} << i;
    }
    mask &= kFirstOfColour;
    // Of those, a colour whose rival is nearer to every colour of the cell is dropped.
    const int low[3] = {static_cast<int>(red) << kCellShift, static_cast<int>(green) << kCellShift,
                        static_cast<int>(blue) << kCellShift};
    std::uint32_t kept = mask;
    for (std::uint32_t rest = mask; rest != 0; rest &= rest - 1) {
        const auto i = static_cast<std::size_t>(std::countr_zero(rest));
        for (std::uint32_t rivals = mask; rivals != 0; rivals &= rivals - 1) {
            const auto j = static_cast<std::size_t>(std::countr_zero(rivals));
            if (j != i && nearerThroughout(kColours[j], kColours[i], low)) {
                kept &= ~(std::uint32_t{1} << i);
                break;
            }
        }
    }
    return kept;
}

using Cells = std::array<std::uint32_t, kCellsPerSide * kCellsPerSide * kCellsPerSide>;

constexpr std::array<std::uint32_t, kCellsPerSide * kCellsPerSide> slab(std::size_t red) {
    std::array<std::uint32_t, kCellsPerSide * kCellsPerSide> made{};
    std::size_t at = 0;
    for (std::size_t g = 0; g < kCellsPerSide; ++g) {
        for (std::size_t b = 0; b < kCellsPerSide; ++b)
            made[at++] = candidates(red, g, b);
    }
    return made;
}

// One constant per slab of one red range: each is worked out on its own, within the step limit
// that clang sets each constant.
template <std::size_t Red>
constexpr auto kSlab = slab(Red);

template <std::size_t... Red>
constexpr Cells joined(std::index_sequence<Red...>) {
    Cells cells{};
    std::size_t at = 0;
    ((std::copy(kSlab<Red>.begin(), kSlab<Red>.end(), cells.begin() + at), at += kSlab<Red>.size()),
     ...);
    return cells;
}

constexpr Cells kCells = joined(std::make_index_sequence<kCellsPerSide>{});

// The terrain colours stay apart by at least twice the far distance (see kFarDistance).
constexpr bool apart() {
    for (std::size_t i = 0; i < kColours.size(); ++i) {
        for (std::size_t j = i + 1; j < kColours.size(); ++j) {
            if (kColours[i] == kColours[j]) continue;
            if (distanceSquared(kColours[i], kColours[j]) < 4 * kFarDistance * kFarDistance)
                return false;
        }
    }
    return true;
}
static_assert(apart(), "two terrain colours lie within twice the far distance of each other");

inline Match nearest(Rgb colour) {
    // The distance and the index in one key: the least key is the nearest colour, and of two
    // as near the lower index.
    int key = std::numeric_limits<int>::max();
    for (std::uint32_t mask = kCells[cellOf(colour)]; mask != 0; mask &= mask - 1) {
        const int index = std::countr_zero(mask);
        const int d = distanceSquared(colour, kColours[static_cast<std::size_t>(index)]);
        key = std::min(key, d << 5 | index);
    }
    return {key & 31, key >> 5};
}

// Whether a colour is exactly a terrain colour, told by a perfect hash: each terrain colour
// has a slot of its own, found by the multiplier, so one look-up and one comparison tell.
constexpr int kHashBits = 6;

constexpr std::uint32_t packed(Rgb c) {
    return static_cast<std::uint32_t>(c.red) << 16 | static_cast<std::uint32_t>(c.green) << 8 |
           c.blue;
}

constexpr std::size_t slotOf(std::uint32_t colour, std::uint32_t multiplier) {
    return (colour * multiplier) >> (32 - kHashBits);
}

constexpr std::uint32_t kMultiplier = [] {
    for (std::uint32_t m = 0x9E3779B1u;; m += 2) {
        std::array<std::uint32_t, 1 << kHashBits> used{};
        bool clash = false;
        for (const Rgb& c : kColours) {
            std::uint32_t& slot = used[slotOf(packed(c), m)];
            clash = clash || (slot != 0 && slot != packed(c) + 1);
            slot = packed(c) + 1;
        }
        if (!clash) return m;
    }
}();

constexpr auto kExact = [] {
    std::array<std::uint32_t, 1 << kHashBits> slots{};
    slots.fill(0xFFFFFFFFu);  // no colour: its top byte is set
    for (const Rgb& c : kColours)
        slots[slotOf(packed(c), kMultiplier)] = packed(c);
    return slots;
}();

// The terrain index of each slot's colour: the first index that shows it.
constexpr auto kExactIndex = [] {
    std::array<signed char, 1 << kHashBits> indices{};
    indices.fill(-1);
    for (std::size_t i = kColours.size(); i-- > 0;)
        indices[slotOf(packed(kColours[i]), kMultiplier)] = static_cast<signed char>(i);
    return indices;
}();

}  // namespace

bool templateColour(Rgb colour) {
    const std::uint32_t c = packed(colour);
    return kExact[slotOf(c, kMultiplier)] == c;
}

int exactTerrain(Rgb colour) {
    const std::uint32_t c = packed(colour);
    const std::size_t slot = slotOf(c, kMultiplier);
    return kExact[slot] == c ? kExactIndex[slot] : -1;
}

std::int64_t exactTerrains(const unsigned char* pixels, std::size_t count,
                           std::uint32_t& terrains) {
    // Every pixel of a 24-bit picture passes here before it is read, so the look-up stays in
    // this loop.
    std::int64_t exact = 0;
    std::uint32_t found = 0;
    for (std::size_t x = 0; x < count; ++x) {
        const unsigned char* p = pixels + 3 * x;
        const std::uint32_t c = packed({p[2], p[1], p[0]});
        const std::size_t slot = slotOf(c, kMultiplier);
        if (kExact[slot] != c) continue;
        ++exact;
        found |= std::uint32_t{1} << kExactIndex[slot];
    }
    terrains |= found;
    return exact;
}

Match nearestTerrain(Rgb colour) {
    return nearest(colour);
}

std::int64_t nearestTerrains(const unsigned char* pixels, std::span<std::uint16_t> indices) {
    std::int64_t farPixels = 0;
    Rgb last{pixels[2], pixels[1], pixels[0]};
    Match match = nearest(last);
    for (std::size_t x = 0; x < indices.size(); ++x) {
        const unsigned char* p = pixels + 3 * x;
        const Rgb colour{p[2], p[1], p[0]};
        // Painted pictures hold long runs of one colour.
        if (!(colour == last)) {
            match = nearest(colour);
            last = colour;
        }
        indices[x] = static_cast<std::uint16_t>(match.index);
        farPixels += isFar(match);
    }
    return farPixels;
}

}  // namespace quendral::palette

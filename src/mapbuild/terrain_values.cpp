#include "mapbuild/terrain_values.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "mapbuild/host.h"
#include "palette/painted_survey.h"

namespace quendral {
namespace {

// A channel's level L (0 to 5) is its value x 6 / 256. With a random number u, L becomes
// floor((4L + 2d) / 5), at most 5, with the draw d = floor(u x (L + 1)). That is L, or L - 1
// exactly when 2d < L: when d lies below m = ceil(L / 2), so when u x (L + 1) < m. With u's
// fraction U = u x 2^32 this is U < m x 2^32 / (L + 1), and U is whole: L drops exactly when
// U < ceil(m x 2^32 / (L + 1)), the level's threshold.
struct Channel {
    std::uint32_t dropBelow;  // the threshold
    std::uint8_t level;       // L, and its weights in the colour cube's index
    std::uint8_t level6;
    std::uint8_t level36;
};

// Each channel value's level and threshold, looked up as they are needed three times a pixel.
constexpr auto kChannels = [] {
    std::array<Channel, 256> channels{};
    for (std::uint64_t value = 0; value < 256; ++value) {
        const std::uint64_t level = value * 6 / 256;
        const std::uint64_t m = (level + 1) / 2;
        channels[value] = {static_cast<std::uint32_t>(((m << 32) + level) / (level + 1)),
                           static_cast<std::uint8_t>(level), static_cast<std::uint8_t>(6 * level),
                           static_cast<std::uint8_t>(36 * level)};
    }
    return channels;
}();

// The index drop for each set of dropped levels: red 4, green 2, blue 1.
constexpr std::array<unsigned char, 8> kDropWeights = {0, 1, 6, 7, 36, 37, 42, 43};

// A colour pixel's index; the drops are worked out without branches, as each is a toss-up.
unsigned colourIndex(unsigned blue, unsigned green, unsigned red, const std::uint32_t* u) {
    const Channel& r = kChannels[red];
    const Channel& g = kChannels[green];
    const Channel& b = kChannels[blue];
    const unsigned drops = static_cast<unsigned>(u[0] < r.dropBelow) << 2 |
                           static_cast<unsigned>(u[1] < g.dropBelow) << 1 |
                           static_cast<unsigned>(u[2] < b.dropBelow);
    return r.level36 + g.level6 + b.level - kDropWeights[drops];
}

// rgbindex for a row of pixels: the numbers that the row's colour pixels take are drawn at
// once, in the order in which rgbindex would take them.
void colourRow(Host& host, const unsigned char* bytes, std::span<std::uint16_t> values,
               std::vector<std::uint32_t>& draws) {
    std::size_t colours = 0;
    for (std::size_t x = 0; x < values.size(); ++x) {
        const unsigned char* pixel = bytes + 3 * x;
        colours += grey(pixel[0], pixel[1], pixel[2]) ? 0 : 1;
    }
    draws.resize(3 * colours);
    host.randoms(draws);
    const std::uint32_t* u = draws.data();
    for (std::size_t x = 0; x < values.size(); ++x) {
        const unsigned char* pixel = bytes + 3 * x;
        if (grey(pixel[0], pixel[1], pixel[2])) {
            values[x] = static_cast<std::uint16_t>(rgbindex(pixel[0], pixel[0], pixel[0], nullptr));
        } else {
            values[x] = static_cast<std::uint16_t>(rgbindex(pixel[0], pixel[1], pixel[2], u));
            u += 3;
        }
    }
}

}  // namespace

GridFeed::GridFeed(GridWriter& grid, Progress& progress, Host& randoms,
                   const picture::PictureInfo& info, PixelValues values,
                   const palette::ColourSurvey& survey, std::vector<std::string>& notes)
    : grid_(grid),
      progress_(progress),
      randoms_(randoms),
      counted_(values == PixelValues::automatic),
      notes_(notes) {
    counts_.values = values;
    counts_.trueColour = info.trueColour;
    if (!counted_) return;
    if (info.trueColour) {
        // The first pass counted them.
        counts_.pixels = survey.pixels;
        counts_.templateColours = survey.exact;
    } else {
        const picture::ColourTable& table = info.colourTable;
        counts_.movedTemplate =
            palette::movedTemplate({table.entries.data(), static_cast<std::size_t>(table.size)});
    }
}

platform::Status GridFeed::indices(int x, int row, std::span<std::uint16_t> values,
                                   std::size_t whole) {
    if (counted_) counts_.pixels += static_cast<std::int64_t>(whole);
    return wset(grid_, progress_, x, row, values);
}

platform::Status GridFeed::colours(int row, std::span<const unsigned char> pixels,
                                   std::size_t /*whole*/) {
    values_.resize(pixels.size() / 3);
    colourRow(randoms_, pixels.data(), values_, draws_);
    return wset(grid_, progress_, 0, row, values_);
}

std::optional<ColourCounts> GridFeed::counts() const {
    if (!counted_) return std::nullopt;
    return counts_;
}

int rgbindex(std::uint8_t blue, std::uint8_t green, std::uint8_t red, const std::uint32_t* u) {
    if (grey(blue, green, red)) return 216 + blue / 8;
    return static_cast<int>(colourIndex(blue, green, red, u));
}

}  // namespace quendral

#include "mapbuild/terrain_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <set>
#include <vector>

#include "mapbuild/random_source.h"
#include "picture/bmp_pixels.h"
#include "support/bmp_builder.h"
#include "support/grid_reader.h"
#include "support/recording_host.h"
#include "support/temp_dir.h"

namespace quendral {
namespace {

using testing::makeGrid;
using testing::RecordingHost;
using testing::storedRows;
using Grid = std::vector<std::vector<int>>;

// rgbindex as a 24-bit row takes it, with the host's next three numbers for a colour pixel.
int rgbIndexOf(Host& host, std::uint8_t blue, std::uint8_t green, std::uint8_t red) {
    std::uint32_t u[3] = {};
    if (!grey(blue, green, red)) {
        for (std::uint32_t& number : u)
            number = host.random();
    }
    return rgbindex(blue, green, red, u);
}

// The grid a 24-bit picture of width x height gives through the feed, its random numbers
// drawn from `draws`, every one of which it must take.
Grid trueColourGrid(int width, int height, const std::string& data, std::deque<double> draws) {
    testing::TemporaryDirectory directory;
    RecordingHost host;
    host.draws = std::move(draws);
    picture::PictureInfo info;
    info.width = width;
    info.height = height;
    info.bits = 24;
    info.trueColour = true;
    GridWriter grid;
    Progress progress(host);
    EXPECT_TRUE(initset(grid, platform::Folder{}, directory.file("isle.DAT"), width, height, {}));
    std::vector<std::string> notes;
    GridFeed feed(grid, progress, host, info, PixelValues::indices, {}, notes);
    picture::PictureBytes bytes(data);
    EXPECT_TRUE(picture::readrows(bytes, info, feed));
    EXPECT_TRUE(grid.file.close());
    EXPECT_TRUE(host.draws.empty()) << "random draws left unused";
    return testing::gridValues(directory.read("isle.DAT"), width, height);
}

TEST(TrueColourRows, DrawInPixelOrder) {
    // Bottom row first, left to right; red, green, blue draws for each colour pixel.
    Grid values = makeGrid(20, 2, [](int x, int y) {
        if (y == 1 && x == 0) return 0x3264C8;  // (200, 100, 50): levels 4, 2, 1
        if (y == 1 && x == 1) return 0x3264C8;
        if (y == 0 && x == 0) return 0x0000FF;  // pure blue
        return 0xC8C8C8;                        // grey 200: no draws
    });
    const Grid grid = trueColourGrid(20, 2, storedRows(24, 20, values),
                                     {0, 0, 0, 0.99, 0.99, 0.99, 0.5, 0.5, 0.99});
    EXPECT_EQ(grid[1][0], 9);
    EXPECT_EQ(grid[1][1], 52);
    EXPECT_EQ(grid[0][0], 5);  // blue level 5 draws 4 (0.99): stays 5
    EXPECT_EQ(grid[0][5], 241);
}

// Over a picture of one colour, each channel drops as often as the formula's draws make it:
// blue 200 (level 4) two times in five, green 100 (level 2) one in three, red 50 (level 1)
// one in two.
TEST(TrueColourRows, DropLevelsInTheFormulasProportions) {
    constexpr int kSide = 60;
    constexpr int kPixels = kSide * kSide;
    RandomSource source;
    std::deque<double> draws;
    for (int i = 0; i < 3 * kPixels; ++i)
        draws.push_back(std::ldexp(source.next(), -32));
    const Grid values = makeGrid(kSide, kSide, [](int, int) { return 0x3264C8; });
    const Grid grid = trueColourGrid(kSide, kSide, storedRows(24, kSide, values), draws);
    int red = 0, green = 0, blue = 0;
    for (const auto& row : grid) {
        for (int index : row) {
            ASSERT_TRUE(index / 36 <= 1 && index / 6 % 6 >= 1 && index / 6 % 6 <= 2 &&
                        index % 6 >= 3 && index % 6 <= 4)
                << index;
            red += index / 36 == 0;
            green += index / 6 % 6 == 1;
            blue += index % 6 == 3;
        }
    }
    // About five standard deviations each.
    EXPECT_NEAR(red, kPixels / 2, 150);
    EXPECT_NEAR(green, kPixels / 3, 150);
    EXPECT_NEAR(blue, kPixels * 2 / 5, 150);
}

TEST(TrueColour, GreyPixelsTakeNoRandomNumber) {
    RecordingHost host;
    struct Case {
        int channel, index;
    };
    for (const Case& c :
         {Case{0, 216}, Case{255, 247}, Case{7, 216}, Case{8, 217}, Case{200, 241}}) {
        EXPECT_EQ(rgbIndexOf(host, c.channel, c.channel, c.channel), c.index);
    }
}

TEST(TrueColour, DrawsRedThenGreenThenBlue) {
    RecordingHost host;
    host.draws = {0, 0, 0};
    EXPECT_EQ(rgbIndexOf(host, 200, 100, 50), 9);
    host.draws = {0.99, 0.99, 0.99};
    EXPECT_EQ(rgbIndexOf(host, 200, 100, 50), 52);
    // Only red may drop: the first draw is red's.
    host.draws = {0.0, 0.99, 0.99};
    EXPECT_EQ(rgbIndexOf(host, 0, 0, 255), 144);
    host.draws = {0.99, 0.0, 0.0};
    EXPECT_EQ(rgbIndexOf(host, 0, 0, 255), 180);
    host.draws = {0.0, 0.0, 0.0};
    EXPECT_EQ(rgbIndexOf(host, 254, 255, 255), 172);  // not grey
    EXPECT_TRUE(host.draws.empty());
}

TEST(TrueColour, PureColoursGiveTheirTwoPossibleIndices) {
    struct Case {
        int blue, green, red, low, high;
    };
    for (const Case& c :
         {Case{255, 0, 0, 4, 5}, Case{0, 255, 0, 24, 30}, Case{0, 0, 255, 144, 180}}) {
        std::set<int> seen;
        for (double u : {0.0, 0.2, 0.49, 0.5, 0.7, 0.999}) {
            RecordingHost host;
            host.draws = {u, u, u};
            seen.insert(rgbIndexOf(host, c.blue, c.green, c.red));
        }
        EXPECT_EQ(seen, (std::set<int>{c.low, c.high}));
    }
}

TEST(TrueColour, LevelsKeepOrDropByTheTable) {
    // new level by level (rows) and draw (columns)
    const int table[6][6] = {{0},          {0, 1},          {1, 2, 2},
                             {2, 2, 3, 3}, {3, 3, 4, 4, 4}, {4, 4, 4, 5, 5, 5}};
    const int channelOf[6] = {0, 43, 86, 128, 171, 214};  // the lowest value of each level
    for (int level = 0; level < 6; ++level) {
        for (int draw = 0; draw <= level; ++draw) {
            RecordingHost host;
            // Red carries the level under test; green and blue stay at level 0.
            host.draws = {(draw + 0.5) / (level + 1), 0, 0};
            EXPECT_EQ(rgbIndexOf(host, 0, 1, channelOf[level]) / 36, table[level][draw])
                << "level " << level << ", draw " << draw;
            double formula = std::floor(level + 0.4 * draw - 0.2 * level);
            EXPECT_EQ(std::min(5, static_cast<int>(formula)), table[level][draw]);
        }
    }
}

// Every draw boundary of every level: the new level is floor((4 x level + 2 x draw) / 5), at
// most 5, with the draw floor(u x (level + 1)) taken exactly, whatever the number's bits.
TEST(TrueColour, LevelsFollowTheFormulaAtEveryDrawBoundary) {
    struct FractionHost : RecordingHost {
        std::deque<std::uint32_t> fractions;
        std::uint32_t random() override {
            const std::uint32_t u = fractions.front();
            fractions.pop_front();
            return u;
        }
    };
    for (unsigned level = 0; level < 6; ++level) {
        auto dithered = [level](std::uint32_t u) {
            const auto draw = static_cast<unsigned>(std::uint64_t{u} * (level + 1) >> 32);
            return std::min((4 * level + 2 * draw) / 5, 5u);
        };
        // u x (level + 1) reaches k first at ceil(k x 2^32 / (level + 1)).
        std::vector<std::uint32_t> numbers = {0, 1, ~std::uint32_t{0}};
        for (unsigned k = 1; k <= level; ++k) {
            const auto first =
                static_cast<std::uint32_t>(((std::uint64_t{k} << 32) + level) / (level + 1));
            numbers.insert(numbers.end(), {first - 1, first, first + 1});
        }
        const int channel = (256 * static_cast<int>(level) + 5) / 6;  // the level's lowest
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            const std::uint32_t red = numbers[i], green = numbers[(i + 1) % numbers.size()],
                                blue = numbers[(i + 2) % numbers.size()];
            FractionHost host;
            host.fractions = {red, green, blue};
            const unsigned expected = 36 * dithered(red) + 6 * dithered(green) + dithered(blue);
            EXPECT_EQ(rgbIndexOf(host, channel + 2, channel + 1, channel),
                      static_cast<int>(expected))
                << "level " << level << ", numbers " << red << " " << green << " " << blue;
        }
    }
}

}  // namespace
}  // namespace quendral

#include "palette/colour_match.h"

#include <gtest/gtest.h>

#include <cmath>

#include "palette/terrain_colours.h"

namespace quendral::palette {
namespace {

// The nearest terrain colour the slow way: every index in turn, the lower winning a tie.
Match reference(Rgb colour) {
    Match best{0, distanceSquared(colour, indexColour(0))};
    for (int i = 1; i < kTerrainKinds; ++i) {
        const int d = distanceSquared(colour, indexColour(i));
        if (d < best.distanceSquared) best = {i, d};
    }
    return best;
}

TEST(ColourMatch, AgreesWithMeasuringEveryTerrainColour) {
    // Every third value of each channel, and both ends of every cell, 0 and 255 among them.
    std::vector<int> channel;
    for (int v = 0; v < 256; v += 3)
        channel.push_back(v);
    for (int v = 15; v < 256; v += 16)
        channel.insert(channel.end(), {v, v + 1 < 256 ? v + 1 : v});
    for (int r : channel) {
        for (int g : channel) {
            for (int b : channel) {
                const Rgb c{static_cast<unsigned char>(r), static_cast<unsigned char>(g),
                            static_cast<unsigned char>(b)};
                const Match got = nearestTerrain(c);
                const Match want = reference(c);
                ASSERT_EQ(got.index, want.index) << r << "," << g << "," << b;
                ASSERT_EQ(got.distanceSquared, want.distanceSquared) << r << "," << g << "," << b;
                ASSERT_EQ(templateColour(c), want.distanceSquared == 0)
                    << r << "," << g << "," << b;
            }
        }
    }
}

TEST(ColourMatch, TemplateColoursGiveTheirOwnIndexAndTiesTheLower) {
    for (int i = 0; i < kTerrainKinds; ++i) {
        const Match m = nearestTerrain(indexColour(i));
        EXPECT_EQ(m.distanceSquared, 0) << i;
        EXPECT_EQ(m.index, i == 4 ? 0 : i) << "ocean is 0 and 4; the lower wins";
        EXPECT_FALSE(isFar(m));
        Rgb c = indexColour(i);
        EXPECT_TRUE(templateColour(c)) << i;
        c.green = static_cast<unsigned char>(c.green ^ 1);
        EXPECT_FALSE(templateColour(c)) << i << ", one green step off";
    }
    // A colour exactly between two terrain colours, and no nearer to any third, takes the lower.
    int ties = 0;
    for (int i = 0; i < kTerrainKinds; ++i) {
        if (i == 4) continue;  // ocean's second index: a tie there goes to 0
        for (int j = i + 1; j < kTerrainKinds; ++j) {
            const Rgb a = indexColour(i);
            const Rgb b = indexColour(j);
            if (a == b || (a.red + b.red) % 2 || (a.green + b.green) % 2 || (a.blue + b.blue) % 2)
                continue;
            const Rgb middle{static_cast<unsigned char>((a.red + b.red) / 2),
                             static_cast<unsigned char>((a.green + b.green) / 2),
                             static_cast<unsigned char>((a.blue + b.blue) / 2)};
            if (reference(middle).distanceSquared < distanceSquared(middle, a)) continue;
            ++ties;
            EXPECT_EQ(nearestTerrain(middle).index, i) << "between " << i << " and " << j;
        }
    }
    EXPECT_GT(ties, 0) << "no tie was tried";
}

TEST(ColourMatch, TerrainColoursLieAtLeastTwiceTheFarDistanceApart) {
    double least = 1e9;
    for (int i = 0; i < kTerrainKinds; ++i) {
        for (int j = i + 1; j < kTerrainKinds; ++j) {
            if (indexColour(i) == indexColour(j)) continue;
            least = std::min(least, std::sqrt(distanceSquared(indexColour(i), indexColour(j))));
        }
    }
    EXPECT_GE(least, 2 * kFarDistance);
    // Within the far distance of a colour counts as that colour; one step more is far.
    const Rgb swamp = indexColour(9);
    EXPECT_FALSE(isFar(nearestTerrain(
        {swamp.red, swamp.green, static_cast<unsigned char>(swamp.blue + kFarDistance)})));
    EXPECT_TRUE(isFar(nearestTerrain(
        {swamp.red, swamp.green, static_cast<unsigned char>(swamp.blue + kFarDistance + 1)})));
    EXPECT_TRUE(isFar(nearestTerrain({255, 0, 255})));
}

}  // namespace
}  // namespace quendral::palette

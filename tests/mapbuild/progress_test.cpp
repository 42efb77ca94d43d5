#include "mapbuild/progress.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace quendral {
namespace {

struct Sums {
    std::size_t taken = 0;
    float value = 0;
};

// The sums made singly, as the rule says.
Sums singleSums(float value, float step, float below, std::size_t count) {
    std::size_t taken = 0;
    while (taken < count && value + step < below) {
        value += step;
        ++taken;
    }
    return {taken, value};
}

void expectSame(float value, float step, float below, std::size_t count) {
    const Sums expected = singleSums(value, step, below, count);
    float got = value;
    const std::size_t taken = quietSteps(got, step, below, count);
    ASSERT_EQ(taken, expected.taken) << value << " + " << step << " below " << below;
    ASSERT_EQ(got, expected.value) << value << " + " << step << " below " << below;
}

// The steps of every picture size's runs, from the milestones and from values between,
// up to the next whole number, to a cap, or for a given count.
TEST(QuietSteps, SameSumsAsSingleSteps) {
    std::mt19937 random(11);
    for (int i = 0; i < 3000; ++i) {
        const int width = 20 + static_cast<int>(random() % 481);
        const int height = 20 + static_cast<int>(random() % 481);
        const float steps[] = {static_cast<float>(46.0 / (double(width) * height + height)),
                               static_cast<float>(45.0 / (double(width) * height))};
        const float step = steps[i % 2];
        const float from = i % 3 == 0 ? (i % 2 == 0 ? 4.0f : 55.0f)
                                      : static_cast<float>(random() % 9000) / 100.0f + 1;
        const float below = i % 5 == 0 ? 100.0f : std::floor(from) + 1 + static_cast<float>(i % 4);
        expectSame(from, step, below, i % 7 == 0 ? random() % 40000 : 1'000'000);
    }
}

TEST(QuietSteps, EdgesOfTheSums) {
    struct Case {
        float value, step, below;
        std::size_t count;
    };
    const Case cases[] = {
        {4, 0.5f, 5, 10},                      // lands on the whole number: stops before it
        {4, 0.75f, 100, 1000},                 // crosses the bands at 8, 16, 32, 64
        {7.99f, 0.001f, 9, 100000},            // a band's top on the way
        {4, 0x1p-21f * 1.5f, 4.001f, 100000},  // halfway between two sums: ties go to even
        {4, 0x1p-22f, 5, 1000},                // half a spacing: the sum never moves
        {0, 0.01f, 1, 1000},                   // from nothing
        {4, 0, 5, 100},                        // no step
        {50, 0.3f, 50, 100},                   // already there
        {3, 7, 100, 100},                      // each step larger than the value
    };
    for (const Case& c : cases)
        expectSame(c.value, c.step, c.below, c.count);
}

}  // namespace
}  // namespace quendral

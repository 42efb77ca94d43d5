#include "mapbuild/random_source.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace quendral {

namespace {

// The generator's first outputs from a state of 0, as SplitMix64's published reference
// implementation gives them.
TEST(RandomSource, GivesSplitMix64Numbers) {
    RandomSource source;
    const std::uint64_t reference[] = {0xe220a8397b1dcdaf, 0x6e789e6aa1b965f4, 0x06c45d188009454f,
                                       0xf88bb8a8724c81ec};
    for (std::uint64_t expected : reference)
        EXPECT_EQ(source.draw(), expected);

    RandomSource fresh;
    EXPECT_EQ(fresh.next(), static_cast<double>(0xe220a8397b1dcdafULL >> 11) * 0x1.0p-53);
}

// Numbers lie in [0, 1) and spread over it: each tenth gets its share of many numbers.
TEST(RandomSource, NumbersAreUniformInTheUnitInterval) {
    RandomSource source;
    std::vector<int> tenths(10, 0);
    constexpr int kCount = 100000;
    for (int i = 0; i < kCount; ++i) {
        const double u = source.next();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        ++tenths[static_cast<std::size_t>(u * 10)];
    }
    for (int count : tenths)
        EXPECT_NEAR(count, kCount / 10, 500);  // about 5 standard deviations
}

// Numbers taken many at a time carry on the one sequence.
TEST(RandomSource, FillGivesTheNextNumbers) {
    RandomSource one, many;
    std::vector<double> numbers;
    for (std::size_t count : {0, 1, 5, 300, 333, 1}) {
        numbers.assign(count, -1);
        many.fill(numbers);
        for (std::size_t i = 0; i < count; ++i)
            ASSERT_EQ(numbers[i], one.next()) << "number " << i << " of " << count;
    }
}

}  // namespace
}  // namespace quendral

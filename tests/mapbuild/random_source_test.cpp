#include "mapbuild/random_source.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace quendral {

namespace {

// The halves of the generator's first outputs from a state of 0, low half first, as
// SplitMix64's published reference implementation gives them: e220a8397b1dcdaf,
// 6e789e6aa1b965f4, 06c45d188009454f.
TEST(RandomSource, GivesSplitMix64NumbersHalfByHalf) {
    RandomSource source;
    const std::uint32_t reference[] = {0x7b1dcdaf, 0xe220a839, 0xa1b965f4,
                                       0x6e789e6a, 0x8009454f, 0x06c45d18};
    for (std::uint32_t expected : reference)
        EXPECT_EQ(source.next(), expected);
}

// Numbers spread over [0, 1): each tenth gets its share of many numbers.
TEST(RandomSource, NumbersAreUniformInTheUnitInterval) {
    RandomSource source;
    std::vector<int> tenths(10, 0);
    constexpr int kCount = 100000;
    for (int i = 0; i < kCount; ++i)
        ++tenths[static_cast<std::size_t>(std::uint64_t{source.next()} * 10 >> 32)];
    for (int count : tenths)
        EXPECT_NEAR(count, kCount / 10, 500);  // about 5 standard deviations
}

// Numbers taken many at a time carry on the one sequence, whichever half they start at.
TEST(RandomSource, FillGivesTheNextNumbers) {
    RandomSource one, many;
    std::vector<std::uint32_t> numbers;
    for (std::size_t count : {0, 1, 5, 300, 333, 1, 2, 0, 7}) {
        numbers.assign(count, 0);
        many.fill(numbers);
        for (std::size_t i = 0; i < count; ++i)
            ASSERT_EQ(numbers[i], one.next()) << "number " << i << " of " << count;
    }
}

}  // namespace
}  // namespace quendral

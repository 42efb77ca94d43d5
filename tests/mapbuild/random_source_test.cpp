#include "mapbuild/random_source.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace quendral {
namespace {

// The source is the standard engine written out: its numbers, through several refills of its
// state, are the standard engine's.
TEST(RandomSource, GivesTheStandardEnginesNumbers) {
    RandomSource source;
    std::mt19937_64 standard;
    for (int i = 0; i < 2000; ++i) {
        ASSERT_EQ(source.draw(), standard()) << "draw " << i;
    }
    RandomSource fresh;
    std::mt19937_64 again;
    for (int i = 0; i < 700; ++i) {
        const double u = fresh.next();
        ASSERT_EQ(u, static_cast<double>(again() >> 11) * 0x1.0p-53) << "number " << i;
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
    }
}

// Numbers taken many at a time carry on the one sequence, across refills of the state.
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

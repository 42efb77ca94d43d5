#include "mapbuild/random_source.h"

#include <gtest/gtest.h>

#include <random>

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

}  // namespace
}  // namespace quendral

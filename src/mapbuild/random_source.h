#pragma once

#include <cstdint>
#include <span>

namespace quendral {

// The tool's uniform random numbers in [0, 1), carried on from run to run for as long as
// their owner lives: the numbers of SplitMix64 from a state of 0, each output's top 53 bits
// scaled below 1.
//
// A 24-bit picture takes three numbers a pixel. SplitMix64 passes the usual statistical
// test batteries, needs no state beyond one counter and no refills, and each number costs
// a handful of integer steps, several times less than a Mersenne Twister's.
class RandomSource {
  public:
    double next() { return belowone(draw()); }

    // The next numbers.size() numbers.
    void fill(std::span<double> numbers) {
        for (double& u : numbers)
            u = next();
    }

    // The generator's next 64-bit output.
    std::uint64_t draw() {
        std::uint64_t z = (state_ += kGolden);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
        z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
        return z ^ (z >> 31);
    }

  private:
    static constexpr std::uint64_t kGolden = 0x9e3779b97f4a7c15;

    // The top 53 bits below 1. They convert as a signed number, which the baseline processor
    // does in one step.
    static double belowone(std::uint64_t word) {
        return static_cast<double>(static_cast<std::int64_t>(word >> 11)) * 0x1.0p-53;
    }

    std::uint64_t state_ = 0;
};

}  // namespace quendral

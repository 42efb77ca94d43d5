#pragma once

#include <random>

namespace quendral {

// The tool's uniform random numbers in [0, 1): the standard engine from its default seed,
// carried on from run to run for as long as its owner lives.
class RandomSource {
  public:
    double next() {
        // 53 random bits scaled below 1; generate_canonical may round up to 1.0.
        return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
    }

  private:
    std::mt19937_64 engine_;
};

}  // namespace quendral

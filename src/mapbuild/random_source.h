#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

namespace quendral {

// The tool's uniform random numbers in [0, 1): the numbers of the standard 64-bit Mersenne
// Twister (std::mt19937_64) from its default seed, carried on from run to run for as long as
// its owner lives.
//
// The engine is written out here because a 24-bit picture takes three numbers a pixel and
// the standard library refills its state with a branch on a random bit, which the processor
// mispredicts half the time; this refill has no branch. The numbers are the same.
class RandomSource {
  public:
    RandomSource() {
        state_[0] = kDefaultSeed;
        for (std::size_t i = 1; i < kWords; ++i) {
            const std::uint64_t previous = state_[i - 1];
            state_[i] = kSeedFactor * (previous ^ (previous >> 62)) + i;
        }
    }

    double next() { return canonical(draw()); }

    // The next numbers.size() numbers. The state words between refills go through a loop
    // with no test in it, which the compiler can widen.
    void fill(std::span<double> numbers) {
        std::size_t done = 0;
        while (done < numbers.size()) {
            if (index_ == kWords) refill();
            const std::size_t take = std::min(numbers.size() - done, kWords - index_);
            double* out = numbers.data() + done;
            const std::uint64_t* words = state_.data() + index_;
            // Tempered apart from the conversion, so that the tempering can be widened.
            std::array<std::uint64_t, kWords> bits;
            for (std::size_t i = 0; i < take; ++i)
                bits[i] = tempered(words[i]) >> 11;
            for (std::size_t i = 0; i < take; ++i)
                out[i] = belowone(bits[i]);
            index_ += take;
            done += take;
        }
    }

    // The engine's next 64-bit output.
    std::uint64_t draw() {
        if (index_ == kWords) refill();
        return tempered(state_[index_++]);
    }

  private:
    static constexpr std::size_t kWords = 312;
    static constexpr std::size_t kShift = 156;
    static constexpr std::uint64_t kDefaultSeed = 5489;
    static constexpr std::uint64_t kSeedFactor = 6364136223846793005;
    static constexpr std::uint64_t kUpper = ~std::uint64_t{0} << 31;
    static constexpr std::uint64_t kTwist = 0xb5026f5aa96619e9;

    // 53 random bits scaled below 1; generate_canonical may round up to 1.0.
    static double canonical(std::uint64_t word) { return belowone(word >> 11); }
    // They convert as a signed number, which the baseline processor does in one step.
    static double belowone(std::uint64_t bits) {
        return static_cast<double>(static_cast<std::int64_t>(bits)) * 0x1.0p-53;
    }

    static std::uint64_t tempered(std::uint64_t z) {
        z ^= (z >> 29) & 0x5555555555555555;
        z ^= (z << 17) & 0x71d67fffeda60000;
        z ^= (z << 37) & 0xfff7eee000000000;
        return z ^ (z >> 43);
    }

    static std::uint64_t twisted(std::uint64_t word, std::uint64_t next, std::uint64_t far) {
        const std::uint64_t y = (word & kUpper) | (next & ~kUpper);
        return far ^ (y >> 1) ^ (kTwist & (0 - (y & 1)));
    }

    void refill() {
        std::size_t k = 0;
        for (; k < kWords - kShift; ++k)
            state_[k] = twisted(state_[k], state_[k + 1], state_[k + kShift]);
        for (; k < kWords - 1; ++k)
            state_[k] = twisted(state_[k], state_[k + 1], state_[k + kShift - kWords]);
        state_[k] = twisted(state_[k], state_[0], state_[kShift - 1]);
        index_ = 0;
    }

    std::array<std::uint64_t, kWords> state_{};
    std::size_t index_ = kWords;
};

}  // namespace quendral

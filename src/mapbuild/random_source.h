#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>

namespace quendral {

// The tool's uniform random numbers in [0, 1), carried on from run to run for as long as
// their owner lives, each a 32-bit binary fraction: SplitMix64 from a state of 0, each of its
// outputs read as two numbers, its low half first.
//
// A 24-bit picture takes three numbers a pixel. SplitMix64 passes the usual statistical
// test batteries, needs no state beyond one counter and no refills, and each output costs a
// handful of integer steps; both of its halves are as good as the whole.
class RandomSource {
  public:
    // The next number, times 2^32.
    std::uint32_t next() {
        if (hasSpare_) {
            hasSpare_ = false;
            return spare_;
        }
        const std::uint64_t output = mix(state_ += kGolden);
        spare_ = high(output);
        hasSpare_ = true;
        return low(output);
    }

    // The next numbers.size() numbers.
    void fill(std::span<std::uint32_t> numbers) {
        std::size_t i = 0;
        if (hasSpare_ && !numbers.empty()) {
            numbers[i++] = spare_;
            hasSpare_ = false;
        }
        // The state stays in a register: the numbers could otherwise overlap it, for all the
        // compiler knows, and each output would wait for the last one's store.
        std::uint64_t state = state_;
        for (; i + 1 < numbers.size(); i += 2) {
            const std::uint64_t output = mix(state += kGolden);
            if constexpr (std::endian::native == std::endian::little) {
                std::memcpy(&numbers[i], &output, sizeof output);  // both halves in one store
            } else {
                numbers[i] = low(output);
                numbers[i + 1] = high(output);
            }
        }
        state_ = state;
        if (i < numbers.size()) numbers[i] = next();
    }

  private:
    static constexpr std::uint64_t kGolden = 0x9e3779b97f4a7c15;

    static std::uint64_t mix(std::uint64_t z) {
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
        z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
        return z ^ (z >> 31);
    }
    static std::uint32_t high(std::uint64_t output) {
        return static_cast<std::uint32_t>(output >> 32);
    }
    static std::uint32_t low(std::uint64_t output) { return static_cast<std::uint32_t>(output); }

    std::uint64_t state_ = 0;
    std::uint32_t spare_ = 0;  // the high half of the last output, when not yet taken
    bool hasSpare_ = false;
};

}  // namespace quendral

#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "mapbuild/colour_counts.h"
#include "mapbuild/run_context.h"

// The one step where the decoders' two modes part: the value each pixel hands to the grid.
// Every decoder reads its encoding the same way in both; only this step differs.
namespace quendral {

class PixelValuer {
  public:
    // For the run's mode and the colour table its header reader kept; `truecolour` for 24-bit
    // rows, whose pixels carry their own colour.
    PixelValuer(RunContext& run, bool trueColour);

    bool byColour() const { return counts_.values == PixelValues::colours; }

    // Indexed values as the decoders read them, turned into the run's values in place.
    void indexed(std::span<std::uint16_t> values) {
        if (counts_.values == PixelValues::indices) return;
        indexedCounted(values);
    }
    // 24-bit pixels (blue, green, red) by colour.
    void trueColour(const unsigned char* pixels, std::span<std::uint16_t> values);
    // Keeps the counts for the outcome, when the run asked for them.
    void report();

  private:
    void indexedCounted(std::span<std::uint16_t> values);

    RunContext& run_;
    ColourCounts counts_;
    // Each index's value, with a flag for a colour far from every terrain colour and one for
    // an index past the colour table, kept in the high bits to be counted without branches.
    std::array<std::uint16_t, 256> lookup_{};
};

}  // namespace quendral

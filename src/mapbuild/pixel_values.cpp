/*
 * Turns the values the decoders read into the run's pixel values, and counts them. The constructor
 * builds a 256-entry table once, from the run's colour table, unless the run keeps indices or the
 * pixels are 24-bit. indexed() maps values through that table, while trueColour() matches each
 * pixel's colour itself. report() copies the counts to the run, so it comes after the last pixel.
 */
#include "mapbuild/pixel_values.h"

#include "palette/colour_match.h"
#include "palette/painted_survey.h"
#include "palette/terrain_colours.h"

namespace quendral {
namespace {

constexpr std::uint16_t kFarFlag = 0x100;
constexpr std::uint16_t kPastFlag = 0x200;
// Keeps the low eight bits, so any value indexes the table: 0x1F3 reads entry 0xF3.
constexpr std::uint16_t kValueBits = 0xFF;

}  // namespace

PixelValuer::PixelValuer(RunContext& run, bool trueColour) : run_(run) {
    counts_.values = run.values;
    counts_.trueColour = trueColour;
    if (counts_.values == PixelValues::automatic && trueColour) {
        // 24-bit pixels valued the design's way: the first pass counted them.
        counts_.pixels = run.survey.pixels;
        counts_.templateColours = run.survey.exact;
    }
    // Indices mode needs no table, and 24-bit pixels never pass through it.
    if (counts_.values == PixelValues::indices || trueColour) return;
    const ColourTable& table = run.state.colourTable;
    counts_.movedTemplate =
        palette::movedTemplate({table.entries.data(), static_cast<std::size_t>(table.size)});
    for (std::size_t i = 0; i < lookup_.size(); ++i) {
        if (counts_.values == PixelValues::automatic) {
            // In automatic mode each index maps to itself with no flags, so only the pixel total
            // grows.
            lookup_[i] = static_cast<std::uint16_t>(i);
        } else if (static_cast<int>(i) >= table.size) {
            lookup_[i] = kPastFlag;  // ocean
        } else {
            const palette::Match match = palette::nearestTerrain(table.entries[i]);
            // A far match to terrain 5 is stored as 0x105; indexedCounted counts the flag and
            // keeps 5.
            lookup_[i] = static_cast<std::uint16_t>(match.index | (isFar(match) ? kFarFlag : 0));
        }
    }
}

void PixelValuer::indexedCounted(std::span<std::uint16_t> values) {
    std::int64_t farPixels = 0;
    std::int64_t past = 0;
    for (std::uint16_t& v : values) {
        const std::uint16_t entry = lookup_[v & kValueBits];
        farPixels += (entry & kFarFlag) != 0;
        past += (entry & kPastFlag) != 0;
        v = entry & kValueBits;
    }
    // The tallies are added once per call, not once per pixel.
    counts_.pixels += static_cast<std::int64_t>(values.size());
    counts_.farPixels += farPixels;
    counts_.pastTable += past;
}

void PixelValuer::trueColour(const unsigned char* pixels, std::span<std::uint16_t> values) {
    if (values.empty()) return;
    counts_.farPixels += palette::nearestTerrains(pixels, values);
    counts_.pixels += static_cast<std::int64_t>(values.size());
}

void PixelValuer::report() {
    // In indices mode the run's counts are left as they were.
    if (counts_.values != PixelValues::indices) run_.colourCounts = counts_;
}

}  // namespace quendral

#include "mapbuild/pixel_values.h"

#include "palette/colour_match.h"
#include "palette/terrain_colours.h"

namespace quendral {
namespace {

constexpr std::uint16_t kFarFlag = 0x100;
constexpr std::uint16_t kPastFlag = 0x200;
constexpr std::uint16_t kValueBits = 0xFF;

// A table painted from the template but saved with its colours moved to other indices.
bool movedTemplate(const ColourTable& table) {
    for (int i = 0; i < table.size; ++i) {
        const palette::Rgb colour = table.entries[static_cast<std::size_t>(i)];
        if (palette::templateColour(colour) && colour != palette::indexColour(i)) return true;
    }
    return false;
}

}  // namespace

PixelValuer::PixelValuer(RunContext& run, bool trueColour) : run_(run) {
    counts_.values = run.values;
    counts_.trueColour = trueColour;
    if (counts_.values == PixelValues::indices || trueColour) return;
    const ColourTable& table = run.state.colourTable;
    counts_.movedTemplate = movedTemplate(table);
    for (std::size_t i = 0; i < lookup_.size(); ++i) {
        if (counts_.values == PixelValues::automatic) {
            lookup_[i] = static_cast<std::uint16_t>(i);
        } else if (static_cast<int>(i) >= table.size) {
            lookup_[i] = kPastFlag;  // ocean
        } else {
            const palette::Match match = palette::nearestTerrain(table.entries[i]);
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
    counts_.pixels += static_cast<std::int64_t>(values.size());
    counts_.farPixels += farPixels;
    counts_.pastTable += past;
}

void PixelValuer::trueColour(const unsigned char* pixels, std::span<std::uint16_t> values) {
    if (values.empty()) return;
    counts_.farPixels += palette::nearestTerrains(pixels, values);
    counts_.pixels += static_cast<std::int64_t>(values.size());
}

void PixelValuer::survey(const unsigned char* pixels, std::size_t count) {
    if (counts_.values == PixelValues::indices) return;
    counts_.pixels += static_cast<std::int64_t>(count);
    counts_.templateColours += palette::templateColours(pixels, count);
}

void PixelValuer::report() {
    if (counts_.values != PixelValues::indices) run_.colourCounts = counts_;
}

}  // namespace quendral

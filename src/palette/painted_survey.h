#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "palette/rgb.h"

// Whether a picture was painted in the template's colours, told by a first pass over its pixels
// before any is decoded. Such a picture is read by colour: read by its values, a 24-bit or
// re-sorted painting would give noise. The pass takes no random numbers and moves no progress.
namespace quendral::palette {

// The share of a picture's pixels, in percent, that must be exactly terrain colours. An
// antialiased painting keeps its edges' blends, 8 to 22 % of a small map's pixels (the
// painting in tests/data/painted keeps 77.9 % or more); a painting blurred past its edges
// falls below and gets the hint instead.
inline constexpr int kPaintedPercent = 65;
// Different terrain colours the exact pixels must show: one is an untouched template.
inline constexpr int kPaintedTerrains = 2;

// What the first pass found.
struct ColourSurvey {
    std::int64_t pixels = 0;     // pixels looked at
    std::int64_t exact = 0;      // of those, pixels exactly a terrain colour
    std::uint32_t terrains = 0;  // a bit per terrain index whose colour an exact pixel shows
    bool indexed = false;        // a picture of colour indices, not of colours
    bool movedTable = false;     // indexed: its table holds terrain colours at other indices
};

// Adds `count` 24-bit pixels stored blue, green, red.
void surveyTrueColour(const unsigned char* pixels, std::size_t count, ColourSurvey& survey);

// Adds an indexed picture's pixels, given as how many pixels hold each index: each stands for
// the colour its index names in `table`; an index past the table's end is no terrain colour.
void surveyIndexed(const std::array<std::int64_t, 256>& indexCounts, std::span<const Rgb> table,
                   ColourSurvey& survey);

// Whether a colour table holds a terrain colour at an index other than the template's: the
// template's table re-sorted or trimmed by a paint program.
bool movedTemplate(std::span<const Rgb> table);

// Whether the picture is read by colour. A picture painted by index in the template itself
// (its table untouched) never is: its indices are what was painted.
bool paintedInTemplateColours(const ColourSurvey& survey);

}  // namespace quendral::palette

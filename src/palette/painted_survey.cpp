/*
 * Builds the first-pass ColourSurvey and decides from it whether a picture is read by colour.
 * 24-bit rows add their pixel count and their exact terrain matches directly. An indexed picture
 * adds per-index counts, judged through its colour table. paintedInTemplateColours then weighs the
 * totals.
 */
#include "palette/painted_survey.h"

#include <bit>

#include "palette/colour_match.h"
#include "palette/terrain_colours.h"

namespace quendral::palette {

void surveyTrueColour(const unsigned char* pixels, std::size_t count, ColourSurvey& survey) {
    survey.pixels += static_cast<std::int64_t>(count);
    survey.exact += exactTerrains(pixels, count, survey.terrains);
}

void surveyIndexed(const std::array<std::int64_t, 256>& indexCounts, std::span<const Rgb> table,
                   ColourSurvey& survey) {
    survey.indexed = true;
    survey.movedTable = survey.movedTable || movedTemplate(table);
    for (std::size_t index = 0; index < indexCounts.size(); ++index) {
        const std::int64_t count = indexCounts[index];
        survey.pixels += count;
        // Every index adds its count to pixels, but an index past the table's end never adds to
        // exact.
        if (count == 0 || index >= table.size()) continue;
        const int terrain = exactTerrain(table[index]);
        if (terrain < 0) continue;
        survey.exact += count;
        survey.terrains |= std::uint32_t{1} << terrain;
    }
}

bool movedTemplate(std::span<const Rgb> table) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Rgb colour = table[i];
        if (templateColour(colour) && colour != indexColour(static_cast<int>(i))) return true;
    }
    return false;
}

bool paintedInTemplateColours(const ColourSurvey& survey) {
    if (survey.indexed && !survey.movedTable) return false;
    // Multiplying avoids division: 700 exact pixels of 1000 gives 70000 >= 65000, so the picture
    // is read by colour.
    if (survey.pixels <= 0 || std::popcount(survey.terrains) < kPaintedTerrains) return false;
    return survey.exact * 100 >= survey.pixels * kPaintedPercent;
}

}  // namespace quendral::palette

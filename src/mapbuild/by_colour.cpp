/*
 * Decides whether a picture's pixels must be surveyed, surveys them, and turns every pixel's
 * colour into a terrain written to the grid. For 24-bit pictures the survey passes each colour row
 * to surveyTrueColour. For indexed pictures it tallies how often each index is used and hands the
 * tally to surveyIndexed. readByColour gathers the colour grid and maps it to terrains. It then
 * records what it saw in ColourCounts and writes the rows bottom first.
 */
#include "mapbuild/by_colour.h"

#include <array>
#include <span>
#include <vector>

#include "palette/neighbour_terrain.h"
#include "palette/terrain_colours.h"

namespace quendral {
namespace {

// The span covers only the table's `size` entries, not the whole entries array.
std::span<const palette::Rgb> tableOf(const picture::PictureInfo& info) {
    return {info.colourTable.entries.data(), static_cast<std::size_t>(info.colourTable.size)};
}

}  // namespace

bool surveyNeeded(const picture::PictureInfo& info) {
    // 24-bit pictures are always surveyed. Indexed ones are surveyed only when their table holds
    // the template's colours at other indices.
    return info.trueColour || palette::movedTemplate(tableOf(info));
}

palette::ColourSurvey surveyPicture(const picture::DecodedPicture& picture) {
    palette::ColourSurvey survey;
    const picture::PictureInfo& info = picture.info();
    if (info.trueColour) {
        picture.eachColourRow([&](int, const unsigned char* bytes, std::size_t whole) {
            palette::surveyTrueColour(bytes, whole, survey);
        });
        return survey;
    }
    survey.indexed = true;
    std::array<std::int64_t, 256> counts{};
    for (const std::uint16_t index : picture.indexGrid()) {
        // Unplaced pixels are left out of the tally. Masking with 0xFF keeps each index inside the
        // 256 counters.
        if (index != picture::kUnplaced) ++counts[index & 0xFF];
    }
    palette::surveyIndexed(counts, tableOf(info), survey);
    return survey;
}

Expected<ColourCounts, platform::FileError> readByColour(const picture::DecodedPicture& picture,
                                                         const palette::ColourSurvey& survey,
                                                         bool painted, GridWriter& grid,
                                                         Progress& progress) {
    const picture::PictureInfo& info = picture.info();
    const picture::DecodedPicture::Colours gathered = picture.colourGrid(palette::indexColour(0));
    // The terrains come back one byte per pixel, row by row, along with how many pixels lay far
    // from every terrain colour.
    const palette::PictureTerrains terrains =
        palette::terrainsByColour({info.width, info.height, gathered.colours});

    ColourCounts counts;
    counts.values = PixelValues::colours;
    counts.trueColour = info.trueColour;
    counts.pixels = gathered.pixels;
    counts.farPixels = terrains.farPixels;
    counts.pastTable = gathered.pastTable;
    counts.templateColours = survey.exact;
    counts.movedTemplate = survey.movedTable;
    counts.painted = painted;

    const auto width = static_cast<std::size_t>(info.width);
    // wset takes rows of uint16, so each row of byte terrains is widened into this buffer by the
    // copy.
    std::vector<std::uint16_t> row(width);
    // Rows go from the picture's last row to its first, the order the row decoders write in.
    for (int y = info.height - 1; y >= 0; --y) {
        const std::uint8_t* line = terrains.terrains.data() + static_cast<std::size_t>(y) * width;
        std::copy(line, line + width, row.begin());
        // On the first write that fails, the file error is returned and no later rows are written.
        if (auto written = wset(grid, progress, 0, y, row); !written) {
            return Unexpected{written.error()};
        }
    }
    return counts;
}

}  // namespace quendral

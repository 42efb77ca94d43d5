#include "mapbuild/by_colour.h"

#include <span>
#include <string_view>
#include <vector>

#include "mapbuild/grid_file.h"
#include "mapbuild/pixels.h"
#include "palette/neighbour_terrain.h"
#include "palette/terrain_colours.h"

namespace quendral {
namespace {

std::span<const palette::Rgb> tableOf(const RunState& state) {
    return {state.colourTable.entries.data(), static_cast<std::size_t>(state.colourTable.size)};
}

std::size_t pixelCount(const RunState& state) {
    return static_cast<std::size_t>(state.pictureWidth) *
           static_cast<std::size_t>(state.pictureHeight);
}

// Reads the pixel data with `read` and puts the picture back where it was; the notes of a
// picture that ends early are kept only when `keepNotices`, as the real reading tells them.
template <typename Read>
platform::Status readAndReturn(RunContext& run, bool keepNotices, Read read) {
    const std::int64_t start = run.picture.offset();
    const std::size_t notices = run.notices.size();
    platform::Status status = read();
    run.picture.seek(start);
    if (!keepNotices) run.notices.resize(notices);
    return status;
}

// An indexed picture's indices by grid row, through its own decoder; kUnplaced where it
// places none.
Expected<std::vector<std::uint16_t>, platform::FileError> gatherIndices(RunContext& run,
                                                                        Decoder decoder,
                                                                        bool keepNotices) {
    std::vector<std::uint16_t> indices(pixelCount(run.state), kUnplaced);
    const PixelValues values = run.values;
    run.values = PixelValues::indices;
    run.gathered = &indices;
    auto status = readAndReturn(run, keepNotices, [&]() -> platform::Status {
        switch (decoder) {
            case Decoder::rle8:
                return readrle8(run);
            case Decoder::rle4:
                return readrle4(run);
            case Decoder::rows8:
                return readrows(run, 8);
            case Decoder::rows4:
                return readrows(run, 4);
            default:
                return readrows(run, 1);
        }
    });
    run.gathered = nullptr;
    run.values = values;
    if (!status) return Unexpected{status.error()};
    return indices;
}

// A 24-bit picture's stored rows, each with the pixels the file holds whole.
template <typename Use>
platform::Status readTrueColourRows(RunContext& run, bool keepNotices, Use use) {
    return readAndReturn(run, keepNotices, [&] {
        return readStoredRows(run, 24, [&](int row, std::string_view bytes, std::size_t complete) {
            use(row, reinterpret_cast<const unsigned char*>(bytes.data()), complete);
            return platform::Status{};
        });
    });
}

// What the picture's pixels look like, by grid row: ocean where a pixel has no colour.
struct GatheredColours {
    std::vector<palette::Rgb> colours;
    std::int64_t pixels = 0;     // pixels with a colour of their own
    std::int64_t pastTable = 0;  // indices past the colour table, made ocean
};

platform::Status gatherColours(RunContext& run, Decoder decoder, GatheredColours& out) {
    const RunState& state = run.state;
    const palette::Rgb ocean = palette::indexColour(0);
    out.colours.assign(pixelCount(state), ocean);
    const auto width = static_cast<std::size_t>(state.pictureWidth);
    if (decoder == Decoder::rows24) {
        return readTrueColourRows(
            run, true, [&](int row, const unsigned char* bytes, std::size_t complete) {
                palette::Rgb* line = out.colours.data() + static_cast<std::size_t>(row) * width;
                for (std::size_t x = 0; x < complete; ++x)
                    line[x] = {bytes[3 * x + 2], bytes[3 * x + 1], bytes[3 * x]};
                out.pixels += static_cast<std::int64_t>(complete);
            });
    }
    auto indices = gatherIndices(run, decoder, true);
    if (!indices) return Unexpected{indices.error()};
    const std::span<const palette::Rgb> table = tableOf(state);
    for (std::size_t i = 0; i < indices->size(); ++i) {
        const std::uint16_t index = (*indices)[i];
        if (index == kUnplaced) continue;
        ++out.pixels;
        if (index < table.size()) {
            out.colours[i] = table[index];
        } else {
            ++out.pastTable;
        }
    }
    return {};
}

}  // namespace

Expected<palette::ColourSurvey, platform::FileError> surveyPicture(RunContext& run,
                                                                   Decoder decoder) {
    palette::ColourSurvey survey;
    if (decoder == Decoder::rows24) {
        auto read = readTrueColourRows(run, false,
                                       [&](int, const unsigned char* bytes, std::size_t complete) {
                                           palette::surveyTrueColour(bytes, complete, survey);
                                       });
        if (!read) return Unexpected{read.error()};
        return survey;
    }
    survey.indexed = true;
    const std::span<const palette::Rgb> table = tableOf(run.state);
    if (!palette::movedTemplate(table)) return survey;
    auto indices = gatherIndices(run, decoder, false);
    if (!indices) return Unexpected{indices.error()};
    std::array<std::int64_t, 256> counts{};
    for (const std::uint16_t index : *indices) {
        if (index != kUnplaced) ++counts[index & 0xFF];
    }
    palette::surveyIndexed(counts, table, survey);
    return survey;
}

platform::Status readByColour(RunContext& run, Decoder decoder,
                              const palette::ColourSurvey& survey) {
    GatheredColours gathered;
    if (auto read = gatherColours(run, decoder, gathered); !read) return read;
    const RunState& state = run.state;
    const palette::PictureTerrains terrains =
        palette::terrainsByColour({state.pictureWidth, state.pictureHeight, gathered.colours});

    ColourCounts counts;
    counts.values = PixelValues::colours;
    counts.trueColour = decoder == Decoder::rows24;
    counts.pixels = gathered.pixels;
    counts.farPixels = terrains.farPixels;
    counts.pastTable = gathered.pastTable;
    counts.templateColours = survey.exact;
    counts.movedTemplate = survey.movedTable;
    counts.painted = run.options.pixelValues == PixelValues::automatic;

    const auto width = static_cast<std::size_t>(state.pictureWidth);
    std::vector<std::uint16_t> row(width);
    for (int y = state.pictureHeight - 1; y >= 0; --y) {
        const std::uint8_t* line = terrains.terrains.data() + static_cast<std::size_t>(y) * width;
        std::copy(line, line + width, row.begin());
        if (auto written = wset(run, 0, y, row); !written) return written;
    }
    run.colourCounts = counts;
    return {};
}

}  // namespace quendral

#include "palette/neighbour_terrain.h"

#include <limits>
#include <utility>
#include <vector>

#include "format/map_layout.h"
#include "palette/colour_match.h"
#include "palette/terrain_colours.h"

namespace quendral::palette {
namespace {

constexpr int kUnsettled = -1;
// Antialiasing and smoothing leave bands of blends one or two pixels wide; a third round
// settles the corners where two bands meet.
constexpr int kRounds = 3;

// Whether a pixel keeps its own nearest terrain whatever its neighbours: one exactly a terrain
// colour, or near one without a river, a colour slightly off. A colour near a river form is
// most often a blend of land and ocean on a coast, so it takes a terrain its neighbours show
// instead, as a far one does.
bool keepsOwn(const Match& match) {
    if (match.distanceSquared == 0) return true;
    return !isFar(match) && (kTerrainBytes[static_cast<std::size_t>(match.index)] & kRiverBit) == 0;
}

struct Settling {
    const ColourPicture& picture;
    std::vector<Match> nearest;          // each pixel's own nearest terrain colour
    std::vector<int> settled;            // each pixel's terrain once settled, or kUnsettled
    std::vector<std::size_t> unsettled;  // the pixels not settled yet, in order

    std::size_t at(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
               static_cast<std::size_t>(x);
    }

    // The nearest to the pixel's colour of the terrains its settled neighbours hold, or
    // kUnsettled.
    int neighboursTerrain(std::size_t pixel) const {
        const auto width = static_cast<std::size_t>(picture.width);
        const int x = static_cast<int>(pixel % width);
        const int y = static_cast<int>(pixel / width);
        const Rgb colour = picture.colours.data()[pixel];
        // By pointer: in the fuzzers' builds the standard library's operators are not inlined.
        const int* const terrains = settled.data();
        int best = kUnsettled;
        int bestDistance = std::numeric_limits<int>::max();
        for (int row = y - 1; row <= y + 1; ++row) {
            for (int column = x - 1; column <= x + 1; ++column) {
                if (row < 0 || row >= picture.height || column < 0 || column >= picture.width)
                    continue;
                const int terrain = terrains[at(column, row)];
                if (terrain == kUnsettled) continue;
                const int distance = distanceSquared(colour, indexColour(terrain));
                if (distance < bestDistance || (distance == bestDistance && terrain < best)) {
                    best = terrain;
                    bestDistance = distance;
                }
            }
        }
        return best;
    }

    // Settles every pixel beside one settled before the round; false when none was. Only the
    // pixels still unsettled are looked at: a painting has few, and the round's terrains take
    // effect together once all are chosen.
    bool round() {
        std::vector<std::pair<std::size_t, int>> chosen;
        std::vector<std::size_t> still;
        for (const std::size_t pixel : unsettled) {
            const int terrain = neighboursTerrain(pixel);
            if (terrain == kUnsettled) {
                still.push_back(pixel);
            } else {
                chosen.emplace_back(pixel, terrain);
            }
        }
        for (const auto& [pixel, terrain] : chosen)
            settled[pixel] = terrain;
        unsettled = std::move(still);
        return !chosen.empty();
    }
};

}  // namespace

PictureTerrains terrainsByColour(const ColourPicture& picture) {
    Settling settling{picture, {}, {}, {}};
    settling.nearest.reserve(picture.colours.size());
    settling.settled.reserve(picture.colours.size());
    Match match;
    const Rgb* const colours = picture.colours.data();
    for (std::size_t i = 0; i < picture.colours.size(); ++i) {
        // Painted pictures hold long runs of one colour.
        if (i == 0 || colours[i] != colours[i - 1]) match = nearestTerrain(colours[i]);
        settling.nearest.push_back(match);
        settling.settled.push_back(keepsOwn(match) ? match.index : kUnsettled);
        if (settling.settled.back() == kUnsettled) settling.unsettled.push_back(i);
    }
    for (int i = 0; i < kRounds && settling.round(); ++i) {
    }
    PictureTerrains result;
    result.terrains.reserve(picture.colours.size());
    for (std::size_t i = 0; i < picture.colours.size(); ++i) {
        const Match own = settling.nearest[i];
        const int given = settling.settled[i];
        result.farPixels += isFar(own);
        result.nearBlends += !isFar(own) && given != kUnsettled && given != own.index;
        result.terrains.push_back(
            static_cast<std::uint8_t>(given != kUnsettled ? given : own.index));
    }
    return result;
}

}  // namespace quendral::palette

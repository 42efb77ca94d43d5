/*
 * Turns each named map back into a BMP template picture beside it and reports on each map.
 * writePictures runs writePicture on every map, keeps going after failures, and returns the failed
 * status if any map failed. writePicture checks the name and asks replacing before overwriting. It
 * then reads and parses the map, draws its terrain indices into the picture, saves it, and lists
 * on the error stream whatever the picture could not keep.
 */
#include "cli/picture_command.h"

#include "cli/arguments.h"
#include "cli/created_text.h"
#include "cli/printable.h"
#include "map/map_reader.h"
#include "mapbuild/run_files.h"
#include "palette/template_picture.h"
#include "platform/failure.h"
#include "platform/files.h"

namespace quendral::cli {
namespace {

constexpr std::string_view kNotAMap =
    "not a .mp file; the picture is named after the map without its .mp extension.";
constexpr std::string_view kNoResourceDropped =
    "the mark of no special resource (bit 0x40) is dropped from ";
constexpr std::string_view kUnknownMadeOcean =
    "terrain codes 11 to 15, which no terrain has, become ocean on ";
constexpr std::string_view kOceanRiverDropped = "the river is dropped from ";
constexpr std::string_view kExtrasNotKept = "the picture does not keep the map's ";

// counted(1, "tile") gives "1 tile" and counted(3, "tile") gives "3 tiles"; zero also takes the
// plural.
std::string counted(int count, const std::string& what) {
    return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The last item is joined with " and ", every earlier one with ", ": for three items, i=1
        // adds ", " and i=2 adds " and ".
        if (i > 0) text += i + 1 == items.size() ? " and " : ", ";
        text += items[i];
    }
    return text;
}

// One line for each kind of loss that happened, none when the picture keeps everything.
std::vector<std::string> losses(const TerrainLosses& lost, const MapExtras& extras) {
    std::vector<std::string> lines;
    if (lost.noResource > 0)
        lines.push_back(std::string{kNoResourceDropped} + counted(lost.noResource, "tile"));
    if (lost.unknownTerrain > 0)
        lines.push_back(std::string{kUnknownMadeOcean} + counted(lost.unknownTerrain, "tile"));
    if (lost.oceanRiver > 0)
        lines.push_back(std::string{kOceanRiverDropped} + counted(lost.oceanRiver, "ocean tile"));
    // The map's extras are gathered into a single line, since the picture keeps none of them.
    std::vector<std::string> kept;
    if (extras.startPositions) kept.emplace_back("start positions");
    if (extras.roundWorld) kept.emplace_back("round world");
    if (extras.resourceSeed) kept.emplace_back("resource seed");
    if (!kept.empty()) lines.push_back(std::string{kExtrasNotKept} + listed(kept));
    return lines;
}

// The picture of one map, written beside it; false when the user has been told why not.
bool writePicture(const std::string& map, Replacing& replacing, std::ostream& out,
                  std::ostream& errors) {
    const auto fail = [&](const std::string& why) {
        errors << printable(map) << ": " << printable(why) << '\n';
        return false;
    };
    if (!namesMap(map)) return fail(std::string{kNotAMap});
    const std::string picture = filesOfMap(map).picture;
    // Replacing is consulted only when needsForce flags the picture name, and a refusal fails this
    // map alone.
    if (needsForce(picture) && !replacing.mayReplace(picture)) {
        return fail(picture + std::string{kNeedsForce});
    }
    const auto bytes = readMapFile(map);
    if (!bytes) return fail(bytes.error());
    const auto tiles = readMap(*bytes);
    if (!tiles) return fail("Could not read " + map + " as a map: " + tiles.error() + ".");

    const MapIndices indices = terrainIndices(*tiles);
    const std::string image =
        palette::templatePicture({tiles->width, tiles->height}, indices.indices);
    // The replace flag comes from whether the picture exists at this moment, after permission was
    // settled above.
    if (auto saved = platform::saveFile(picture, image, platform::exists(picture)); !saved) {
        return fail(fileFailureText(saved.error()));
    }
    // Losses are reported only after a successful save, so a failed map never lists them.
    for (const std::string& line : losses(indices.losses, tiles->extras))
        errors << printable(map) << ": " << line << ".\n";
    out << createdText(printable(picture)) << '\n';
    return true;
}

}  // namespace

int writePictures(const std::vector<std::string>& maps, Replacing& replacing, std::ostream& out,
                  std::ostream& errors) {
    // The status starts as all converted, turns to some failed at the first failure and never
    // turns back.
    int status = kAllConverted;
    for (const std::string& map : maps) {
        if (!writePicture(map, replacing, out, errors)) status = kSomeFailed;
    }
    return status;
}

}  // namespace quendral::cli

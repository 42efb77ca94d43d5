#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/preview_style.h"
#include "format/expected.h"
#include "mapbuild/colour_counts.h"

// What every command of quendral-convert shares: its exit statuses, its options and the
// picture names it takes. Names are the bytes the system gave, never decoded.
namespace quendral::cli {

inline constexpr int kAllConverted = 0;
inline constexpr int kSomeFailed = 1;
inline constexpr int kUsageError = 2;

struct Options {
    bool force = false;
    bool quiet = false;
    bool preview = false;
    PreviewStyle previewStyle = PreviewStyle::game;
    // How the pictures' pixels are read: by colour when painted in the template's colours,
    // or as --indices or --colours insist.
    PixelValues reading = PixelValues::automatic;
    bool help = false;
    bool version = false;
    std::string templateSize;  // empty without --template
    bool toPicture = false;
    std::string likeMap;              // --like: the map whose settings the new maps take
    bool fresh = false;               // --fresh: no settings kept from a replaced map
    std::optional<int> worldShape;    // --world: 0 round, 1 flat
    std::optional<int> resourceSeed;  // --seed
    bool report = false;              // --report: each map's counts on standard output
    std::vector<std::string> files;
};

// The usage error for asking for both readings.
inline constexpr std::string_view kIndicesAndColours =
    "--indices and --colours do not go together.";

// The options and file names of a command line, or the usage error to show.
Expected<Options, std::string> parseArguments(int argc, char* argv[]);

// The text --help prints.
std::string helpText();

// What is said of a file only --force may replace, after its name.
inline constexpr std::string_view kNeedsForce =
    " already exists; skipped (use --force to replace it).";

// Whether only --force may replace what has this name: anything but a missing or empty
// file, a link leading nowhere too.
bool needsForce(const std::string& path);

}  // namespace quendral::cli

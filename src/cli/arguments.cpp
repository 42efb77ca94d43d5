/*
 * Reads quendral-convert's command line with getopt_long into Options, turning each bad word into
 * the text of a usage error rather than printing it. Short letters and long-only options numbered
 * from 256 share one switch; options with values go through helpers that check the value and store
 * it, and the first error ends the parse. Whatever getopt leaves after the options becomes the
 * list of files. needsForce tells whether a path's present contents call for --force.
 */
#include "cli/arguments.h"

#include <getopt.h>

#include <algorithm>
#include <string_view>

#include "platform/files.h"

namespace quendral::cli {
namespace {

constexpr int kTemplateOption = 256;  // long-only options take values above any letter
constexpr int kToPictureOption = 257;
constexpr int kPreviewOption = 258;  // takes an optional style, which -p never does
constexpr int kIndicesOption = 259;
constexpr int kLikeOption = 260;
constexpr int kFreshOption = 261;
constexpr int kWorldOption = 262;
constexpr int kSeedOption = 263;
constexpr int kReportOption = 264;
// The largest seed --seed takes; resourceSeed compares against it after reading at most five
// digits.
constexpr int kLargestSeed = 32767;

// "colours" and "colors" both give 'c'; the row of nulls ends the table, as getopt_long requires.
// --preview is the only option whose value is optional, and getopt_long takes such a value only
// when it is joined with "=".
constexpr option kLongOptions[] = {
    {"force", no_argument, nullptr, 'f'},
    {"quiet", no_argument, nullptr, 'q'},
    {"preview", optional_argument, nullptr, kPreviewOption},
    {"colours", no_argument, nullptr, 'c'},
    {"colors", no_argument, nullptr, 'c'},
    {"indices", no_argument, nullptr, kIndicesOption},
    {"template", required_argument, nullptr, kTemplateOption},
    {"to-picture", no_argument, nullptr, kToPictureOption},
    {"like", required_argument, nullptr, kLikeOption},
    {"fresh", no_argument, nullptr, kFreshOption},
    {"world", required_argument, nullptr, kWorldOption},
    {"seed", required_argument, nullptr, kSeedOption},
    {"report", no_argument, nullptr, kReportOption},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'v'},
    {nullptr, 0, nullptr, 0},
};

// The tail of the message after the quoted name: --preview=dots gives "--preview: 'dots' is not a
// preview style; the styles are game and flat."
constexpr std::string_view kUnknownStyle =
    "' is not a preview style; the styles are game and flat.";

// The style --preview=STYLE names, or the usage error to show.
Expected<PreviewStyle, std::string> previewStyle(std::string_view name) {
    if (auto style = previewStyleNamed(name)) return *style;
    return Unexpected{"--preview: '" + std::string{name} + std::string{kUnknownStyle}};
}

// A style given apart from -p or --preview, which take one only when joined: the word after
// the option, or what follows "p=" in a cluster of letters, which getopt would read as options.
// Called just after getopt gave -p or --preview, whose next word then stands at optind.
std::optional<std::string> detachedStyle(int argc, char* argv[]) {
    // Nothing follows the option, so there is no detached style.
    if (::optind >= argc) return std::nullopt;
    const std::string_view word = argv[::optind];
    // A next word that is itself a style name, as in "-p flat" or "--preview game"; any other word
    // is left to be read as a file.
    if (previewStyleNamed(word)) return std::string{word};
    // A cluster such as "-qp=flat" still stands at optind while getopt works through its letters,
    // so the text after "p=" is taken, here "flat", whether or not it names a style.
    const bool letters = word.size() > 1 && word[0] == '-' && word[1] != '-';
    if (const auto at = word.find("p="); letters && at != std::string_view::npos) {
        return std::string{word.substr(at + 2)};
    }
    return std::nullopt;
}

// The usage error for a style not joined to its option, naming the way to give it.
Unexpected<std::string> joinStyle(const std::string& style) {
    return Unexpected{"to choose a style, join it: --preview=" + style};
}

// Takes -p, or --preview with its style if joined, or gives the usage error to show.
Expected<bool, std::string> previewOption(int option, int argc, char* argv[], Options& options) {
    // Only --preview can carry a joined value; -p takes none among the option letters.
    const char* joined = option == kPreviewOption ? ::optarg : nullptr;
    if (joined == nullptr) {
        // A style that stands apart is refused with the joined form to use: "-p flat" gives "to
        // choose a style, join it: --preview=flat".
        if (auto detached = detachedStyle(argc, argv)) return joinStyle(*detached);
    }
    // No style means game; a joined name that is not a style returns its usage error before
    // preview is set.
    const auto style = previewStyle(joined != nullptr ? joined : "game");
    if (!style) return Unexpected{style.error()};
    options.preview = true;
    options.previewStyle = *style;
    return true;
}

// The world shape --world names: 0 round, 1 flat, as the map's header holds it.
Expected<int, std::string> worldShape(std::string_view name) {
    if (name == "round") return 0;
    if (name == "flat") return 1;
    return Unexpected{"--world: '" + std::string{name} +
                      "' is not a world shape; the shapes are round and flat."};
}

// The resource seed --seed gives: digits only, from 0 to 32,767.
Expected<int, std::string> resourceSeed(std::string_view digits) {
    int seed = 0;
    // At most five digits keeps the value at most 99999, so it cannot overflow an int before the
    // range check: "40000" is refused by value, "123456" by length, "" and "-1" by their
    // characters, and "007" gives 7.
    const bool valid =
        !digits.empty() && digits.size() <= 5 &&
        std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (valid) {
        for (const char c : digits)
            seed = seed * 10 + (c - '0');
    }
    if (!valid || seed > kLargestSeed) {
        return Unexpected{"--seed: '" + std::string{digits} +
                          "' is not a resource seed; seeds run from 0 to 32767 (0 and 1 let the "
                          "game choose)."};
    }
    return seed;
}

// Takes the value of --like, --world or --seed, or gives the usage error to show.
Expected<bool, std::string> mapOption(int option, std::string_view value, Options& options) {
    // Called only for --like, --world and --seed, so the last branch is --seed; --like's map name
    // is stored as given, without a check here.
    if (option == kLikeOption) {
        options.likeMap = std::string{value};
    } else if (option == kWorldOption) {
        auto shape = worldShape(value);
        if (!shape) return Unexpected{shape.error()};
        options.worldShape = *shape;
    } else {
        auto seed = resourceSeed(value);
        if (!seed) return Unexpected{seed.error()};
        options.resourceSeed = *seed;
    }
    return true;
}

// Reading by index and by colour at once is a usage error, in either order.
Expected<PixelValues, std::string> chosenReading(PixelValues before, PixelValues chosen) {
    // The first -c or --indices replaces automatic; repeating the same one, as in -c --colors, is
    // accepted, while -c then --indices, or the reverse, is refused.
    if (before != PixelValues::automatic && before != chosen) {
        return Unexpected{std::string{kIndicesAndColours}};
    }
    return chosen;
}

}  // namespace

Expected<Options, std::string> parseArguments(int argc, char* argv[]) {
    Options options;
    ::optind = 0;  // start afresh, so the parser may run more than once in a process
    ::opterr = 0;  // the messages are ours
    for (;;) {
        // None of the letters takes a value. getopt_long by default moves words that are not
        // options after the options, so files may come before, between or after them.
        const int c = ::getopt_long(argc, argv, "fqpchv", kLongOptions, nullptr);
        // -1 marks the end of the options; optind then points at the first word that is left.
        if (c == -1) break;
        switch (c) {
            case 'f':
                options.force = true;
                break;
            case 'q':
                options.quiet = true;
                break;
            case 'p':
            case kPreviewOption:
                // The first error returns at once, so the options after it are not read.
                if (auto taken = previewOption(c, argc, argv, options); !taken) {
                    return Unexpected{taken.error()};
                }
                break;
            case 'c':
            case kIndicesOption: {
                const auto reading = chosenReading(
                    options.reading, c == 'c' ? PixelValues::colours : PixelValues::indices);
                if (!reading) return Unexpected{reading.error()};
                options.reading = *reading;
                break;
            }
            case 'h':
                options.help = true;
                break;
            case 'v':
                options.version = true;
                break;
            case kTemplateOption:
                // Stored as given; the size is not checked here.
                options.templateSize = ::optarg;
                break;
            case kToPictureOption:
                options.toPicture = true;
                break;
            case kFreshOption:
                options.fresh = true;
                break;
            case kReportOption:
                options.report = true;
                break;
            case kLikeOption:
            case kWorldOption:
            case kSeedOption:
                if (auto taken = mapOption(c, ::optarg, options); !taken) {
                    return Unexpected{taken.error()};
                }
                break;
            // getopt_long gives '?' for an unknown option or a missing value, with optopt naming
            // the option in the second case, so each of the four options that need a value gets
            // its own message.
            default: {
                if (::optopt == kTemplateOption) {
                    return Unexpected{std::string{"--template needs a size."}};
                }
                if (::optopt == kLikeOption) return Unexpected{std::string{"--like needs a map."}};
                if (::optopt == kWorldOption) {
                    return Unexpected{std::string{"--world needs round or flat."}};
                }
                if (::optopt == kSeedOption)
                    return Unexpected{std::string{"--seed needs a number."}};
                // A value from 1 to 255 is a letter, shown as "-x"; otherwise, as for an unknown
                // long option where optopt is 0, the whole word just passed, argv[optind - 1], is
                // shown, such as "--bogus".
                const std::string given = ::optopt > 0 && ::optopt < 256
                                              ? std::string{'-', static_cast<char>(::optopt)}
                                              : std::string{argv[::optind - 1]};
                return Unexpected{"unknown option '" + given + "'."};
            }
        }
    }
    // Whatever is left after the options, in order, is a file to work on.
    for (int i = ::optind; i < argc; ++i)
        options.files.emplace_back(argv[i]);
    return options;
}

// What --help prints: the five ways to call the tool, then each option and the exit statuses.
std::string helpText() {
    return "Usage: quendral-convert [-f] [-q] [-p] [-c | --indices] [SETTINGS] [--report]\n"
           "                        PICTURE.bmp...\n"
           "       quendral-convert [-f] --template WIDTHxHEIGHT FILE.bmp\n"
           "       quendral-convert [-f] [-q] --to-picture MAP.mp...\n"
           "       quendral-convert [-f] --preview[=STYLE] MAP.mp...\n"
           "       quendral-convert --report MAP.mp...\n"
           "Turns each picture into a Civ2 map file beside it, named after the picture\n"
           "with .mp in place of .bmp. Pixel values 0 to 21 are terrain kinds; other\n"
           "values give terrain 0.\n"
           "A picture painted in the template's colours (saved as 24-bit, or with its\n"
           "palette re-sorted) is read by colour: each pixel's colour picks the terrain\n"
           "of the nearest template colour.\n"
           "\n"
           "  -f, --force      Replace existing maps, previews and pictures.\n"
           "  -q, --quiet      Show no progress bar.\n"
           "  -p, --preview[=STYLE]\n"
           "                   Also draw each map as PICTURE.preview.png, each tile in\n"
           "                   its terrain's colour, with a river-blue line on river\n"
           "                   tiles; given MAP.mp, draw that map as MAP.preview.png.\n"
           "                   STYLE game (the default, and -p) lays the tiles out as\n"
           "                   the game does, in staggered rows of diamonds; flat draws\n"
           "                   a square per tile, as painted.\n"
           "  -c, --colours, --colors\n"
           "                   Read each pixel's colour: the terrain whose template\n"
           "                   colour is nearest, whatever the picture looks like.\n"
           "  --indices        Read each pixel's value, whatever the picture looks like.\n"
           "  --template WIDTHxHEIGHT\n"
           "                   Instead of converting, write FILE.bmp: a picture of this\n"
           "                   size, all ocean, whose colour table shows each terrain\n"
           "                   index in its terrain's colour (terrains with a river in\n"
           "                   their colour moved toward river blue).\n"
           "  --to-picture     Instead of converting, turn each map back into a picture\n"
           "                   to paint on: MAP.bmp, a template whose pixels are the\n"
           "                   map's terrain. An existing MAP.bmp (often the picture the\n"
           "                   map was made from) is replaced only with --force.\n"
           "\n"
           "A map that replaces another keeps the old map's world shape, resource seed\n"
           "and start positions, and on every tile whose terrain is unchanged its marks.\n"
           "SETTINGS change that:\n"
           "  --like OTHER.mp  Take the settings from OTHER.mp instead.\n"
           "  --fresh          Keep nothing of a replaced map: a fresh header.\n"
           "  --world=round|flat\n"
           "                   Make a round world (east and west edges meet) or a flat\n"
           "                   one.\n"
           "  --seed=N         The resource seed, 0 to 32767 (0 and 1 let the game\n"
           "                   choose).\n"
           "  --report         After each map, print its size, terrain shares, rivers,\n"
           "                   landmasses and city sites; given MAP.mp, report that map.\n"
           "Warnings of maps that break the game's conventions go to standard error\n"
           "always.\n"
           "\n"
           "  -h, --help       Show this help.\n"
           "  -v, --version    Show the version.\n"
           "\n"
           "Exit status: 0 when every picture became a map, 1 when any did not, 2 for a\n"
           "usage error.\n";
}

// True only when platform::exists holds and platform::isEmptyFile does not, so an empty file may
// be replaced without --force.
bool needsForce(const std::string& path) {
    return platform::exists(path) && !platform::isEmptyFile(path);
}

}  // namespace quendral::cli

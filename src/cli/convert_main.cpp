// quendral-convert: turns each picture named on the command line into its map file.
#include "cli/convert_main.h"

#include <iostream>

#include "build_facts.h"
#include "cli/arguments.h"
#include "cli/console.h"
#include "cli/console_host.h"
#include "cli/created_text.h"
#include "cli/map_check.h"
#include "cli/map_preview.h"
#include "cli/picture_command.h"
#include "cli/printable.h"
#include "cli/replace_question.h"
#include "cli/template_command.h"
#include "mapbuild/run.h"
#include "mapbuild/run_files.h"
#include "platform/files.h"
#include "platform/memory.h"
#include "platform/paths.h"

namespace {

using namespace quendral::cli;

int usageError(const std::string& why) {
    std::cerr << "quendral-convert: " << printable(why) << "\nTry 'quendral-convert --help'.\n";
    return kUsageError;
}

// An existing file that is not to be replaced; told as skipped unless the user just said so.
bool kept(const std::string& picture, const std::string& path, Replacing& replacing) {
    if (!needsForce(path) || replacing.mayReplace(path)) return false;
    if (replacing.silent()) {
        std::cerr << printable(picture) << ": " << printable(path) << kNeedsForce << '\n';
    }
    return true;
}

// Checks made before any work, so a skipped picture leaves nothing behind.
bool preCheck(const std::string& picture, const Options& options, Replacing& replacing) {
    if (!quendral::namesPicture(picture)) {
        std::cerr << printable(picture) << ": not a .bmp file; the map is named after the "
                  << "picture without its .bmp extension.\n";
        return false;
    }
    const quendral::RunFiles files = quendral::filesOfPicture(picture);
    if (kept(picture, files.map, replacing)) return false;
    return !(options.preview && kept(picture, files.preview, replacing));
}

// Draws the map at `map` as `png`, both in `folder`, in place of a file of that name only when
// `replace`. A failure, or a file that took the name meanwhile (`appeared` follows its name),
// is told under `label`, the name the user gave.
bool drawPreview(const quendral::platform::Folder& folder, const std::string& label,
                 const std::string& map, const std::string& png, PreviewStyle style, bool replace,
                 std::string_view appeared) {
    auto written = writePreview(folder, map, png, style, replace);
    if (!written) {
        std::cerr << printable(label) << ": " << printable(written.error()) << '\n';
        return false;
    }
    if (*written == PreviewWritten::keptOut) {
        std::cerr << printable(label) << ": " << printable(png + std::string{appeared}) << '\n';
        return false;
    }
    return true;
}

constexpr std::string_view kAppearedWhileDrawn =
    " appeared while the preview was drawn; kept (use --force to replace it).";

constexpr std::string_view kMapNotPicture =
    ": a map, not a picture; --preview draws it, --to-picture makes a picture of it.\n";

// A map named among the pictures: drawn beside it with --preview, as MAP.preview.png, and
// reported with --report.
bool previewMap(const std::string& map, const Options& options, Replacing& replacing) {
    if (!options.preview && !options.report) {
        std::cerr << printable(map) << kMapNotPicture;
        return false;
    }
    if (options.report &&
        !reportMap(quendral::platform::Folder{}, map, map, std::cout, std::cerr, true))
        return false;
    if (!options.preview) return true;
    const std::string png = quendral::filesOfMap(map).preview;
    if (kept(map, png, replacing)) return false;
    const bool replace = replacing.replacesAll() || quendral::platform::exists(png);
    if (!drawPreview(quendral::platform::Folder{}, map, map, png, options.previewStyle, replace,
                     kAppearedWhileDrawn)) {
        return false;
    }
    std::cout << createdText(printable(png)) << '\n' << std::flush;
    return true;
}

// A map among the pictures: a dropped one becomes its picture, as --to-picture makes it.
bool convertMap(const std::string& map, const Options& options, const Launch& launch,
                Replacing& replacing) {
    if (launch.dropped && !options.preview) {
        return writePictures({map}, replacing, std::cout, std::cerr) == kAllConverted;
    }
    return previewMap(map, options, replacing);
}

// What the runs put in each map's header: the command line's choices, and the settings of
// --like, or why that map has none to give.
quendral::Expected<quendral::SettingsChoice, std::string> settingsChoice(const Options& options) {
    quendral::SettingsChoice choice;
    choice.fresh = options.fresh;
    choice.worldShape = options.worldShape;
    choice.resourceSeed = options.resourceSeed;
    if (options.likeMap.empty()) return choice;
    auto like = readLikeMap(options.likeMap);
    if (!like) return quendral::Unexpected{like.error()};
    choice.from = std::move(*like);
    choice.fromName = options.likeMap.substr(quendral::platform::nameStart(options.likeMap));
    choice.fromReplaced = false;
    return choice;
}

// One picture's map, made, reported and drawn as asked, the preview in place of a file of its
// name only when `replacePreview`; false when any of it failed.
bool convert(ConsoleHost& host, const std::string& picture, const quendral::RunOptions& run,
             const Options& options, bool replacePreview, int columns) {
    host.select(picture, columns);
    const quendral::RunOutcome outcome = quendral::makemap(host, picture, run);
    host.report(outcome);
    if (outcome.result != quendral::RunResult::done) return false;
    // The map is told done with its preview when that was drawn too, and alone when not. Both
    // are drawn and read in the folder the run made the map in.
    const std::string png = quendral::filesOfPicture(picture).preview;
    const bool drawn =
        options.preview && drawPreview(outcome.folder, picture, outcome.mapPath, png,
                                       options.previewStyle, replacePreview, kAppearedKept);
    std::cout << printable(drawn ? createdText(outcome.mapPath, png) : outcome.completionText)
              << '\n'
              << std::flush;
    if (options.report &&
        !reportMap(outcome.folder, picture, outcome.mapPath, std::cout, std::cerr, false)) {
        return false;
    }
    return !options.preview || drawn;
}

int convertAll(const Options& options, const Launch& launch, Replacing& replacing) {
    quendral::platform::keepFreedMemory();
    const bool showBar = !options.quiet && errorIsTerminal();
    ConsoleHost host(std::cerr, showBar, options.force);
    quendral::RunOptions run;
    run.pixelValues = options.reading;
    const auto settings = settingsChoice(options);
    if (settings) run.settings = *settings;
    int status = kAllConverted;
    for (const std::string& picture : options.files) {
        if (quendral::namesMap(picture)) {
            if (!convertMap(picture, options, launch, replacing)) status = kSomeFailed;
            continue;
        }
        if (!preCheck(picture, options, replacing)) {
            status = kSomeFailed;
            continue;
        }
        if (!settings) {
            std::cerr << printable(picture) << ": " << printable(settings.error()) << '\n';
            status = kSomeFailed;
            continue;
        }
        // A map still there passed the check only if it may be replaced; the run replaces one
        // that appears meanwhile only on --force or "all".
        const quendral::RunFiles files = quendral::filesOfPicture(picture);
        host.setForce(replacing.replacesAll() || needsForce(files.map));
        // So does a preview, which may replace one there now only because the check let it.
        const bool replacePreview =
            replacing.replacesAll() || quendral::platform::exists(files.preview);
        if (!convert(host, picture, run, options, replacePreview,
                     showBar ? terminalColumns() : 80)) {
            status = kSomeFailed;
        }
    }
    return status;
}

// Whether the options choose a map's settings, which only converting pictures makes.
bool choosesSettings(const Options& options) {
    return !options.likeMap.empty() || options.fresh || options.worldShape || options.resourceSeed;
}

// What the command line asks for.
int command(int argc, char* argv[], const Launch& launch, const ConsoleQuery& console) {
    auto options = parseArguments(argc, argv);
    if (!options) return usageError(options.error());
    if ((options->toPicture || !options->templateSize.empty()) && choosesSettings(*options)) {
        return usageError("--like, --fresh, --world and --seed go with converting pictures only.");
    }
    if (!options->likeMap.empty() && options->fresh) {
        return usageError("--like and --fresh do not go together.");
    }
    Replacing replacing(options->force, launch.ask ? console.readLine : Replacing::ReadLine{},
                        std::cerr, quendral::platform::systemPathStyle());
    int status = kAllConverted;
    if (options->help) {
        std::cout << helpText();
    } else if (options->version) {
        std::cout << "quendral-convert " << quendral::kVersion << "\n";
    } else if (options->toPicture) {
        if (!options->templateSize.empty() || options->preview || options->report ||
            options->reading != quendral::PixelValues::automatic) {
            return usageError("--to-picture goes with --force and --quiet only.");
        }
        if (options->files.empty()) return usageError("no map given.");
        status = writePictures(options->files, replacing, std::cout, std::cerr);
    } else if (!options->templateSize.empty()) {
        if (options->files.size() != 1 || options->preview || options->report) {
            return usageError("--template takes one FILE.bmp, and no --preview or --report.");
        }
        status = writeTemplate(options->templateSize, options->files.front(), options->force,
                               std::cout, std::cerr);
    } else if (options->files.empty()) {
        return usageError("no picture given.");
    } else {
        status = convertAll(*options, launch, replacing);
    }
    // What was not said was not done: a lost standard output is a failure, and so is a
    // warning lost on standard error, closed or full, though nothing can tell of that one.
    std::cout.flush();
    if (!std::cout && status == kAllConverted) {
        std::cerr << "quendral-convert: could not write to standard output.\n";
        status = kSomeFailed;
    }
    std::cerr.flush();
    if (!std::cerr) status = kSomeFailed;
    return status;
}

// Started with nothing in a window of its own: what it does and how to ask for it.
int usage() {
    std::cout << kDropPictures << helpText() << std::flush;
    return kUsageError;
}

}  // namespace

int quendral::cli::convertMain(int argc, char* argv[], const ConsoleQuery& console) {
    const Launch launch = launchFor(argc - 1, console);
    const int status = launch.usage ? usage() : command(argc, argv, launch, console);
    if (launch.wait) {
        std::cerr << '\n' << kPressAnyKey << '\n' << std::flush;
        console.waitForKey();
    }
    return status;
}

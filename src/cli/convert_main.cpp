// quendral-convert: turns each picture named on the command line into its map file.
#include "cli/convert_main.h"

#include <iostream>

#include "cli/arguments.h"
#include "cli/console.h"
#include "cli/console_host.h"
#include "cli/map_check.h"
#include "cli/map_preview.h"
#include "cli/picture_command.h"
#include "cli/printable.h"
#include "cli/replace_question.h"
#include "cli/template_command.h"
#include "mapbuild/run.h"
#include "platform/files.h"
#include "platform/memory.h"
#include "platform/paths.h"

namespace {

using namespace quendral::cli;

constexpr std::string_view kPreviewSuffix = ".preview.png";

int usageerror(const std::string& why) {
    std::cerr << "quendral-convert: " << printable(why) << "\nTry 'quendral-convert --help'.\n";
    return kUsageError;
}

// An existing file that is not to be replaced; told as skipped unless the user just said so.
bool kept(const std::string& picture, const std::string& path, Replacing& replacing) {
    if (!needsforce(path) || replacing.mayReplace(path)) return false;
    if (replacing.silent()) {
        std::cerr << printable(picture) << ": " << printable(path) << kNeedsForce << '\n';
    }
    return true;
}

// Checks made before any work, so a skipped picture leaves nothing behind.
bool precheck(const std::string& picture, const Options& options, Replacing& replacing) {
    if (!endswithbmp(picture)) {
        std::cerr << printable(picture) << ": not a .bmp file; the map is named after the "
                  << "picture without its .bmp extension.\n";
        return false;
    }
    const std::string base = quendral::platform::withoutExtension(picture, ".bmp");
    if (kept(picture, base + ".mp", replacing)) return false;
    return !(options.preview && kept(picture, base + std::string{kPreviewSuffix}, replacing));
}

// Draws the map at `map` as `png`; a failure is told under `label`, the name the user gave.
bool drawpreview(const std::string& label, const std::string& map, const std::string& png,
                 PreviewStyle style) {
    auto written = writepreview(map, png, style, quendral::platform::exists(png));
    if (!written) std::cerr << printable(label) << ": " << printable(written.error()) << '\n';
    return written.has_value();
}

// The map of a finished run, drawn beside it.
bool preview(const std::string& picture, PreviewStyle style) {
    const std::string base = quendral::platform::withoutExtension(picture, ".bmp");
    return drawpreview(picture, base + ".mp", base + std::string{kPreviewSuffix}, style);
}

constexpr std::string_view kMapNotPicture =
    ": a map, not a picture; --preview draws it, --to-picture makes a picture of it.\n";

// A map named among the pictures: drawn beside it with --preview, as MAP.preview.png, and
// reported with --report.
bool previewmap(const std::string& map, const Options& options, Replacing& replacing) {
    if (!options.preview && !options.report) {
        std::cerr << printable(map) << kMapNotPicture;
        return false;
    }
    if (options.report && !reportmap(map, map, std::cout, std::cerr, true)) return false;
    if (!options.preview) return true;
    const std::string png =
        quendral::platform::withoutExtension(map, ".mp") + std::string{kPreviewSuffix};
    if (kept(map, png, replacing) || !drawpreview(map, map, png, options.previewstyle)) {
        return false;
    }
    std::cout << "Done!  " << printable(png) << " has been created.\n" << std::flush;
    return true;
}

// How the run values pixels for the reading asked for. Left to itself the run counts the
// picture's colours, to read a painting in the template's colours by colour.
quendral::PixelValues pixelValuesFor(Reading reading) {
    switch (reading) {
        case Reading::indices:
            return quendral::PixelValues::indices;
        case Reading::colours:
            return quendral::PixelValues::colours;
        case Reading::automatic:
            break;
    }
    return quendral::PixelValues::automatic;
}

// A map among the pictures: a dropped one becomes its picture, as --to-picture makes it.
bool convertmap(const std::string& map, const Options& options, const Launch& launch,
                Replacing& replacing) {
    if (launch.dropped && !options.preview) {
        return writepictures({map}, replacing, std::cout, std::cerr) == kAllConverted;
    }
    return previewmap(map, options, replacing);
}

// What the runs put in each map's header: the command line's choices, and the settings of
// --like, or why that map has none to give.
quendral::Expected<quendral::SettingsChoice, std::string> settingschoice(const Options& options) {
    quendral::SettingsChoice choice;
    choice.fresh = options.fresh;
    choice.worldShape = options.worldshape;
    choice.resourceSeed = options.resourceseed;
    if (options.likemap.empty()) return choice;
    auto like = readlikemap(options.likemap);
    if (!like) return quendral::Unexpected{like.error()};
    choice.from = std::move(*like);
    choice.fromName = options.likemap.substr(quendral::platform::nameStart(options.likemap));
    choice.fromReplaced = false;
    return choice;
}

// One picture's map, made, reported and drawn as asked; false when any of it failed.
bool convert(ConsoleHost& host, const std::string& picture, const quendral::RunOptions& run,
             const Options& options, int columns) {
    host.select(picture, columns);
    const quendral::RunOutcome outcome = quendral::makemap(host, picture, run);
    host.report(outcome, std::cout);
    if (outcome.result != quendral::RunResult::done) return false;
    if (options.report && !reportmap(picture, outcome.mapPath, std::cout, std::cerr, false)) {
        return false;
    }
    return !options.preview || preview(picture, options.previewstyle);
}

int convertall(const Options& options, const Launch& launch, Replacing& replacing) {
    quendral::platform::keepfreedmemory();
    const bool showbar = !options.quiet && erroristerminal();
    ConsoleHost host(std::cerr, showbar, options.force);
    quendral::RunOptions run;
    run.pixelValues = pixelValuesFor(options.reading);
    const auto settings = settingschoice(options);
    if (settings) run.settings = *settings;
    int status = kAllConverted;
    for (const std::string& picture : options.files) {
        if (endswithmp(picture)) {
            if (!convertmap(picture, options, launch, replacing)) status = kSomeFailed;
            continue;
        }
        if (!precheck(picture, options, replacing)) {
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
        host.setForce(replacing.replacesAll() ||
                      needsforce(quendral::platform::withoutExtension(picture, ".bmp") + ".mp"));
        if (!convert(host, picture, run, options, showbar ? terminalcolumns() : 80)) {
            status = kSomeFailed;
        }
    }
    return status;
}

// Whether the options choose a map's settings, which only converting pictures makes.
bool choosessettings(const Options& options) {
    return !options.likemap.empty() || options.fresh || options.worldshape || options.resourceseed;
}

// What the command line asks for.
int command(int argc, char* argv[], const Launch& launch, const ConsoleQuery& console) {
    auto options = parsearguments(argc, argv);
    if (!options) return usageerror(options.error());
    if ((options->topicture || !options->templatesize.empty()) && choosessettings(*options)) {
        return usageerror("--like, --fresh, --world and --seed go with converting pictures only.");
    }
    if (!options->likemap.empty() && options->fresh) {
        return usageerror("--like and --fresh do not go together.");
    }
    Replacing replacing(options->force, launch.ask ? console.readLine : Replacing::ReadLine{},
                        std::cerr, quendral::platform::systemPathStyle());
    int status = kAllConverted;
    if (options->help) {
        std::cout << helptext();
    } else if (options->version) {
        std::cout << "quendral-convert " << QUENDRAL_VERSION << "\n";
    } else if (options->topicture) {
        if (!options->templatesize.empty() || options->preview ||
            options->reading != Reading::automatic) {
            return usageerror("--to-picture goes with --force and --quiet only.");
        }
        if (options->files.empty()) return usageerror("no map given.");
        status = writepictures(options->files, replacing, std::cout, std::cerr);
    } else if (!options->templatesize.empty()) {
        if (options->files.size() != 1 || options->preview) {
            return usageerror("--template takes one FILE.bmp and no --preview.");
        }
        status = writetemplate(options->templatesize, options->files.front(), options->force,
                               std::cout, std::cerr);
    } else if (options->files.empty()) {
        return usageerror("no picture given.");
    } else {
        status = convertall(*options, launch, replacing);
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
    std::cout << kDropPictures << helptext() << std::flush;
    return kUsageError;
}

}  // namespace

int quendral::cli::convertmain(int argc, char* argv[], const ConsoleQuery& console) {
    const Launch launch = launchfor(argc - 1, console);
    const int status = launch.usage ? usage() : command(argc, argv, launch, console);
    if (launch.wait) {
        std::cerr << '\n' << kPressAnyKey << '\n' << std::flush;
        console.waitforkey();
    }
    return status;
}

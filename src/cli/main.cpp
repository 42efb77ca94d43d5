// quendral-convert: turns each picture named on the command line into its map file.
#include <unistd.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <iostream>

#include "cli/arguments.h"
#include "cli/console_host.h"
#include "cli/preview_loader.h"
#include "cli/template_command.h"
#include "mapbuild/run.h"
#include "platform/files.h"
#include "platform/memory.h"

namespace {

using quendral::cli::endswithbmp;
using quendral::cli::kAllConverted;
using quendral::cli::kSomeFailed;
using quendral::cli::kUsageError;

// An existing non-empty file that only --force may replace.
bool kept(const std::string& picture, const std::string& path, bool force) {
    auto existing = quendral::platform::filelength(path);
    if (existing && *existing != 0 && !force) {
        std::cerr << picture << ": " << path
                  << " already exists; skipped (use --force to replace it).\n";
        return true;
    }
    return false;
}

// Checks made before any work, so a skipped picture leaves nothing behind.
bool precheck(const std::string& picture, bool force, bool preview) {
    if (!endswithbmp(picture)) {
        std::cerr << picture << ": not a .bmp file; the map is named after the picture "
                  << "without its .bmp extension.\n";
        return false;
    }
    const std::string base = picture.substr(0, picture.size() - 4);
    if (kept(picture, base + ".mp", force)) return false;
    return !(preview && kept(picture, base + ".png", force));
}

// The map of a finished run, drawn beside it.
bool preview(const std::string& picture) {
    const std::string base = picture.substr(0, picture.size() - 4);
    auto written = quendral::cli::loadandwritepreview(base + ".mp", base + ".png");
    if (!written) std::cerr << picture << ": " << written.error() << '\n';
    return written.has_value();
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("quendral-convert");
    QCoreApplication::setApplicationVersion(QUENDRAL_VERSION);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Turns each picture into a Civ2 map file beside it, named after the picture with .mp "
        "in place of .bmp. Pixel values 0 to 21 are terrain kinds; other values give terrain 0. "
        "With --colours each pixel's colour picks the terrain of the nearest template colour.");
    const QCommandLineOption force({"f", "force"},
                                   "Replace existing maps, previews and templates.");
    const QCommandLineOption quiet({"q", "quiet"}, "Show no progress bar.");
    const QCommandLineOption previewing(
        {"p", "preview"}, "Also draw each map as PICTURE.png, each tile in its terrain's colour.");
    const QCommandLineOption colours(
        {"c", "colours", "colors"},
        "Read each pixel's colour: the terrain whose template colour is nearest (for pictures "
        "saved as 24-bit or with a reordered palette).");
    const QCommandLineOption templatesize(
        "template",
        "Instead of converting, write FILE.bmp: a picture of this size, all ocean, whose colour "
        "table shows each terrain index in its terrain's colour (terrains with a river in "
        "their colour moved toward river blue).",
        "WIDTHxHEIGHT");
    parser.addOption(force);
    parser.addOption(quiet);
    parser.addOption(previewing);
    parser.addOption(colours);
    parser.addOption(templatesize);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument("PICTURE.bmp", "The pictures to convert.", "PICTURE.bmp...");

    if (!parser.parse(QCoreApplication::arguments())) {
        std::cerr << "quendral-convert: " << parser.errorText().toStdString() << "\n"
                  << "Try 'quendral-convert --help'.\n";
        return kUsageError;
    }
    if (parser.isSet(help)) {
        std::cout << parser.helpText().toStdString();
        return kAllConverted;
    }
    if (parser.isSet(version)) {
        std::cout << "quendral-convert " << QUENDRAL_VERSION << "\n";
        return kAllConverted;
    }
    const QStringList pictures = parser.positionalArguments();
    if (parser.isSet(templatesize)) {
        if (pictures.size() != 1 || parser.isSet(previewing)) {
            std::cerr << "quendral-convert: --template takes one FILE.bmp and no --preview.\n"
                      << "Try 'quendral-convert --help'.\n";
            return kUsageError;
        }
        return quendral::cli::writetemplate(parser.value(templatesize).toStdString(),
                                            QFile::encodeName(pictures.front()).toStdString(),
                                            parser.isSet(force), std::cout, std::cerr);
    }
    if (pictures.isEmpty()) {
        std::cerr << "quendral-convert: no picture given.\nTry 'quendral-convert --help'.\n";
        return kUsageError;
    }

    quendral::platform::keepfreedmemory();
    const bool showbar = !parser.isSet(quiet) && ::isatty(STDERR_FILENO) == 1;
    quendral::cli::ConsoleHost host(std::cerr, showbar, parser.isSet(force));
    host.setpixelvalues(parser.isSet(colours) ? quendral::PixelValues::colours
                                              : quendral::PixelValues::indicescounted);
    quendral::RunState state;
    int status = kAllConverted;
    for (const QString& argument : pictures) {
        const std::string picture = QFile::encodeName(argument).toStdString();
        if (!precheck(picture, parser.isSet(force), parser.isSet(previewing))) {
            status = kSomeFailed;
            continue;
        }
        quendral::platform::OpenFiles files;
        quendral::Run run{state, host, files};
        host.select(picture);
        const quendral::RunOutcome outcome = quendral::makemap(run);
        (void)files.closeall();
        if (outcome == quendral::RunOutcome::done) {
            std::cout << host.phasetext() << '\n' << std::flush;
            if (parser.isSet(previewing) && !preview(picture)) status = kSomeFailed;
        } else {
            status = kSomeFailed;
        }
    }
    return status;
}

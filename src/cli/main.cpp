// quendral-convert: turns each picture named on the command line into its map file.
#include <unistd.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <cctype>
#include <iostream>

#include "cli/console_host.h"
#include "mapbuild/run.h"
#include "platform/files.h"

namespace {

constexpr int kAllConverted = 0;
constexpr int kSomeFailed = 1;
constexpr int kUsageError = 2;

bool endswithbmp(const std::string& path) {
    if (path.size() < 4) return false;
    std::string tail = path.substr(path.size() - 4);
    for (char& c : tail)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".bmp";
}

// Checks made before any work, so a skipped picture leaves nothing behind.
bool precheck(const std::string& picture, bool force) {
    if (!endswithbmp(picture)) {
        std::cerr << picture << ": not a .bmp file; the map is named after the picture "
                  << "without its .bmp extension.\n";
        return false;
    }
    const std::string mappath = picture.substr(0, picture.size() - 4) + ".mp";
    auto existing = quendral::platform::filelength(mappath);
    if (existing && *existing != 0 && !force) {
        std::cerr << picture << ": " << mappath
                  << " already exists; skipped (use --force to replace it).\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("quendral-convert");
    QCoreApplication::setApplicationVersion(QUENDRAL_VERSION);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Turns each picture into a Civ2 map file beside it, named after the picture with .mp "
        "in place of .bmp. Pixel values 0 to 21 are terrain kinds; other values give terrain 0.");
    const QCommandLineOption force({"f", "force"}, "Replace existing map files.");
    const QCommandLineOption quiet({"q", "quiet"}, "Show no progress bar.");
    parser.addOption(force);
    parser.addOption(quiet);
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
    if (pictures.isEmpty()) {
        std::cerr << "quendral-convert: no picture given.\nTry 'quendral-convert --help'.\n";
        return kUsageError;
    }

    const bool showbar = !parser.isSet(quiet) && ::isatty(STDERR_FILENO) == 1;
    quendral::cli::ConsoleHost host(std::cerr, showbar, parser.isSet(force));
    quendral::RunState state;
    int status = kAllConverted;
    for (const QString& argument : pictures) {
        const std::string picture = QFile::encodeName(argument).toStdString();
        if (!precheck(picture, parser.isSet(force))) {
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
        } else {
            status = kSomeFailed;
        }
    }
    return status;
}

#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <optional>

#include "app/arguments.h"
#include "app/display_check.h"
#include "ui/qt/main_window.h"

using quendral::app::Arguments;

int main(int argc, char* argv[]) {
    // Read before Qt starts, so that --help and --version work without a display.
    const Arguments arguments = quendral::app::parseArguments({argv + 1, argv + argc});
    if (arguments.action == Arguments::Action::help) {
        std::printf("%s\n", quendral::app::helpText().c_str());
        return 0;
    }
    if (arguments.action == Arguments::Action::version) {
        std::printf("%s\n", quendral::app::versionText().c_str());
        return 0;
    }
    if (arguments.action == Arguments::Action::usage) {
        std::fprintf(stderr, "%s\n", quendral::app::kUsage);
        return 2;
    }

    std::optional<quendral::app::DisplayCheck> check(std::in_place);
    QApplication app(argc, argv);
    check.reset();
    // The desktop entry's name, so that task bars match the window to its entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("quendral"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/quendral.png")));
    quendral::ui::MainWindow window;
    // The picture's name as the system's bytes: decoded as text, a name that is not UTF-8
    // could select another picture.
    if (!arguments.picture.empty()) window.startOn(arguments.picture);
    window.show();
    return QApplication::exec();
}

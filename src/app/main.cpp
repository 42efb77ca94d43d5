#include <QApplication>
#include <QIcon>

#include "ui/main_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The desktop entry's name, so that task bars match the window to its entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("quendral"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/quendral.png")));
    quendral::ui::MainWindow window;
    window.show();
    return QApplication::exec();
}

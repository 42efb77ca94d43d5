// Takes the README's pictures of the windows: the main window with a picture selected, and the
// progress window at the end of a run. Run it through scripts/screenshots.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <fstream>
#include <iostream>

#include "support/bmp_builder.h"
#include "ui/main_window.h"

namespace {

void writepicture(const QString& path, int width, int height) {
    quendral::testing::Bmp bmp;
    bmp.width = width;
    bmp.height = height;
    bmp.standardpalette();
    bmp.pixels = quendral::testing::storedrows(
        8, width,
        quendral::testing::makegrid(width, height, [](int x, int y) { return (x * y) % 22; }));
    std::ofstream(path.toStdString(), std::ios::binary) << bmp.bytes();
}

bool save(QWidget& widget, const QString& path) {
    if (widget.grab().save(path)) return true;
    std::cerr << "Could not write " << path.toStdString() << '\n';
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::cerr << "usage: quendral_screenshots OUTPUT-FOLDER\n";
        return 2;
    }
    const QDir output(QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[1])));
    QTemporaryDir scratch;
    const QString maps = scratch.filePath(QStringLiteral("maps"));
    if (!scratch.isValid() || !QDir().mkpath(maps) || !QDir::setCurrent(maps)) return 1;
    writepicture(maps + QStringLiteral("/continent.bmp"), 180, 180);
    writepicture(maps + QStringLiteral("/isle.bmp"), 100, 50);

    quendral::ui::MainWindow window;
    window.show();
    window.File1->setCurrentRow(1);
    QCoreApplication::processEvents();
    if (!save(window, output.filePath(QStringLiteral("main-window.png")))) return 1;

    window.runwrapper();
    auto* progress = window.host().progresswindow();
    if (progress == nullptr || !progress->isVisible()) return 1;
    return save(*progress, output.filePath(QStringLiteral("progress-window.png"))) ? 0 : 1;
}

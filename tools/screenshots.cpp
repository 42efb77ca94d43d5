// Takes the README's pictures of the windows: the main window with a picture selected, the
// progress window at the end of a run in a deep folder, and the About box. Run it through
// scripts/screenshots.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <iostream>

#include "support/bmp_builder.h"
#include "ui/qt/main_window.h"

namespace {

// Writes an 8-bit paletted BMP whose pixel at (x, y) is colour (x * y) % 22, always 0 to 21; for
// example (5, 7) gives 35 % 22 = 13.
void writePicture(const QString& path, int width, int height) {
    quendral::testing::Bmp bmp;
    bmp.width = width;
    bmp.height = height;
    bmp.standardPalette();
    bmp.pixels = quendral::testing::storedRows(
        8, width,
        quendral::testing::makeGrid(width, height, [](int x, int y) { return (x * y) % 22; }));
    std::ofstream(path.toStdString(), std::ios::binary) << bmp.bytes();
}

// Shown, active and painted, as on a desktop.
void present(QWidget& window) {
    window.show();
    window.activateWindow();
    (void)QTest::qWaitForWindowActive(&window);
    // The result of the active-window wait is ignored, so a window that never becomes active is
    // still grabbed after this pause.
    QTest::qWait(50);
}

// Reports a failed write and returns false; main then exits with 1.
bool save(QWidget& widget, const QString& path) {
    if (widget.grab().save(path)) return true;
    std::cerr << "Could not write " << path.toStdString() << '\n';
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    // QApplication takes argc by reference and removes the Qt options it recognises, so the check
    // below counts only the remaining arguments.
    QApplication app(argc, argv);
    if (argc != 2) {
        std::cerr << "usage: quendral_screenshots OUTPUT-FOLDER\n";
        return 2;
    }
    // The output folder is resolved against the starting folder here, before setCurrent below
    // moves the current folder into the scratch tree.
    const QDir output(QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[1])));
    QTemporaryDir scratch;
    const QString maps = scratch.filePath(QStringLiteral("Custom maps/Archipelago"));
    if (!scratch.isValid() || !QDir().mkpath(maps) || !QDir::setCurrent(maps)) return 1;
    writePicture(maps + QStringLiteral("/archipelago-large.bmp"), 180, 180);
    writePicture(maps + QStringLiteral("/isle.bmp"), 100, 50);

    quendral::ui::MainWindow window;
    present(window);
    window.fileList->setCurrentRow(0);
    // Lets the new selection be handled before the window is grabbed.
    QCoreApplication::processEvents();
    if (!save(window, output.filePath(QStringLiteral("main-window.png")))) return 1;

    window.runWrapper();
    auto* progress = window.host().progressWindow();
    // Without a visible progress window the run exits with 1 and no message.
    if (progress == nullptr || !progress->isVisible()) return 1;
    QTest::qWait(50);
    if (!save(*progress, output.filePath(QStringLiteral("progress-window.png")))) return 1;

    window.aboutButton->click();
    if (window.aboutBox() == nullptr) return 1;
    present(*window.aboutBox());
    return save(*window.aboutBox(), output.filePath(QStringLiteral("about-box.png"))) ? 0 : 1;
}

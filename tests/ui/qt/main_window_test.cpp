#include <QScrollBar>
#include <QtTest>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include "app/arguments.h"
#include "support/bmp_builder.h"
#include "support/map_builder.h"
#include "support/temp_dir.h"
#include "ui/lists.h"
#include "ui/qt/box_answerer.h"
#include "ui/qt/main_window.h"
#include "ui/window_design.h"

using quendral::testing::BoxAnswerer;
using quendral::testing::BoxSeen;
using quendral::ui::AboutBox;
using quendral::ui::MainWindow;

namespace {

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A 40 x 30 picture of 8-bit pixels.
std::string picture() {
    return quendral::testing::patternPicture(40, 30, [](int x, int y) { return (x + y) % 22; });
}

constexpr std::uintmax_t kMapSize = 98 + 6 * 40 * 30;

// Drives that are folders of the test; some of them fail with a given error number, and
// folders that are not there fail as they would.
class FakeDrives : public quendral::ui::DriveSystem {
  public:
    QStringList roots;
    QHash<QString, int> failures;

    std::vector<std::string> drives() const override {
        std::vector<std::string> names;
        for (const QString& root : roots)
            names.push_back(root.toStdString());
        return names;
    }
    int openFolder(const std::string& name) const override {
        const QString folder = QString::fromStdString(name);
        if (failures.contains(folder)) return failures.value(folder);
        return QFileInfo(folder).isDir() ? 0 : ENOENT;
    }
};

// Shown and active, as it would be on a desktop; an X server without a window manager does
// not activate windows by itself.
bool showActive(QWidget& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

bool selectFile(MainWindow& window, const QString& name) {
    const auto found = window.fileList->findItems(name, Qt::MatchExactly);
    if (found.isEmpty()) return false;
    window.fileList->setCurrentItem(found.first());
    return true;
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<quendral::testing::TemporaryDirectory> directory_;
    QString folder(const char* name = "") const {
        return QString::fromStdString(directory_->file(name));
    }
    // The same, as the folder list writes it.
    QString path(const char* name = "") const { return QDir::cleanPath(folder(name)); }

  private slots:
    void init() {
        directory_ = std::make_unique<quendral::testing::TemporaryDirectory>();
        QVERIFY(QDir::setCurrent(folder()));
    }
    void cleanup() {
        QDir::setCurrent(QDir::rootPath());
        directory_.reset();
    }

    void settingsAtCreation() {
        MainWindow window;
        QCOMPARE(window.windowTitle(), QStringLiteral("QUENDRAL"));
        QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);
        QCOMPARE(window.size(), QSize(315, 298));
        QCOMPARE(window.makeMapButton->text(), QStringLiteral("Make Civ2 map"));
        QCOMPARE(window.makeMapButton->geometry(), QRect(40, 256, 137, 25));
        QCOMPARE(window.filesLabel->text(), QStringLiteral("*.BMP files:"));
        QCOMPARE(window.folderList->path(), QDir(folder()).canonicalPath());
        QVERIFY(window.folderList->path().startsWith(window.driveList->currentText()));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.focusWidget(), window.makeMapButton);
        // Keyboard order: makeMapButton, driveList, folderList, fileList, Close, About.
        QList<QWidget*> order;
        for (QWidget* w = window.makeMapButton; order.size() < 6; w = w->nextInFocusChain()) {
            if (w->focusPolicy() & Qt::TabFocus) order << w;
        }
        QCOMPARE(order, (QList<QWidget*>{window.makeMapButton, window.driveList, window.folderList,
                                         window.fileList, window.closeButton, window.aboutButton}));
    }

    // The frame stays resizable, but no smaller than the size that shows every control whole;
    // the footer, meant to stay hidden, aside.
    void smallestSizeShowsEveryControl() {
        MainWindow window;
        QVERIFY(showActive(window));
        const QSize opened = window.size();
        window.resize(40, 30);
        QTRY_VERIFY(window.size() != opened);
        QCOMPARE(window.size(), window.minimumSize());
        QVERIFY(window.minimumSize().width() < opened.width());
        for (const QWidget* control : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (control == window.footerLabel) continue;
            QVERIFY2(window.rect().contains(control->geometry()),
                     qPrintable(control->objectName() + control->metaObject()->className()));
        }
        window.resize(opened + QSize(60, 40));
        QTRY_COMPARE(window.size(), opened + QSize(60, 40));
    }

    // However deep the folder, the folder list shows its name whole beside its icon.
    void deepFolderNameIsReadable() {
        std::string deep = directory_->file("");
        for (int level = 1; level <= 28; ++level)
            deep += "/Level " + std::to_string(level);
        std::filesystem::create_directories(deep + "/inside");
        MainWindow window;
        QCOMPARE(window.openFolder(QString::fromStdString(deep)), 0);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QListWidget& list = *window.folderList;
        for (const QListWidgetItem* item : {list.currentItem(), list.item(list.count() - 1)}) {
            QVERIFY(item->text().trimmed().startsWith(item == list.currentItem() ? "Level 28"
                                                                                 : "inside"));
            const int margin = list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
            const int needed = list.iconSize().width() + 2 * margin +
                               list.fontMetrics().horizontalAdvance(item->text());
            QVERIFY2(needed <= list.viewport()->width(), qPrintable(item->text()));
        }
    }

    // The picture named when the tool starts, as the system's bytes and parsed as the program
    // parses them: its folder shows with it selected, and no run; Enter then makes that very
    // picture's map. Beside each name that is not UTF-8 lies its twin, named by the bytes that
    // decoding it as text gives. A picture that is not there is said in a message box, and
    // nothing is selected.
    void startsOnAPicture_data() {
        QTest::addColumn<QByteArray>("argument");
        QTest::addColumn<QByteArray>("folder");    // where the lists go; empty: where they started
        QTest::addColumn<QByteArray>("selected");  // empty: nothing
        QTest::addColumn<QString>("message");      // empty: none
        QTest::newRow("plain") << QByteArray("maps/deep/isle.bmp") << QByteArray("maps/deep")
                               << QByteArray("isle.bmp") << "";
        QTest::newRow("Latin-1 name")
            << QByteArray("caf\xe9.bmp") << QByteArray() << QByteArray("caf\xe9.bmp") << "";
        QTest::newRow("Latin-1 folder and name")
            << QByteArray("d\xe9p/caf\xe9.bmp") << QByteArray("d\xe9p") << QByteArray("caf\xe9.bmp")
            << "";
        QTest::newRow("only its twin there")
            << QByteArray("lone/caf\xe9.bmp") << QByteArray("lone") << QByteArray()
            << "Could not select lone/caf\\xe9.bmp: its folder holds no picture of that name.";
        QTest::newRow("no such folder")
            << QByteArray("nowhere/isle.bmp") << QByteArray() << QByteArray()
            << "Could not select nowhere/isle.bmp: its folder cannot be read.";
    }
    void startsOnAPicture() {
        QFETCH(QByteArray, argument);
        QFETCH(QByteArray, folder);
        QFETCH(QByteArray, selected);
        QFETCH(QString, message);
        const std::string twin = "caf\xef\xbf\xbd.bmp";
        for (const char* inside : {"maps/deep", "d\xe9p", "d\xef\xbf\xbdp", "lone"})
            std::filesystem::create_directories(directory_->file(inside));
        for (const std::string& name :
             {std::string("maps/deep/isle.bmp"), std::string("maps/deep/other.bmp"),
              std::string("caf\xe9.bmp"), twin, std::string("d\xe9p/caf\xe9.bmp"),
              "d\xef\xbf\xbdp/" + twin, "lone/" + twin}) {
            writeFile(directory_->file(name), picture());
        }
        const quendral::app::Arguments arguments =
            quendral::app::parseArguments({argument.toStdString()});
        MainWindow window;
        BoxAnswerer boxes;
        window.startOn(arguments.picture);
        window.show();
        const std::string shown =
            folder.isEmpty() ? directory_->folder() : directory_->file(folder.toStdString());
        QCOMPARE(window.fileList->folder(), shown);
        QCOMPARE(window.fileList->fileName(), selected.toStdString());
        QVERIFY(window.host().progressWindow() == nullptr);
        if (!message.isEmpty()) {
            QTRY_COMPARE(boxes.seen.size(), std::size_t{1});
            QCOMPARE(boxes.seen[0].text, message);
            QCOMPARE(boxes.seen[0].title, QStringLiteral("Error"));
            QCOMPARE(window.fileList->currentItem(), nullptr);
            return;
        }
        QVERIFY(showActive(window));
        QVERIFY(boxes.seen.empty());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(window.host().progressWindow() != nullptr);
        std::vector<std::string> maps;
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(directory_->folder())) {
            if (entry.path().extension() == ".mp") maps.push_back(entry.path().string());
        }
        const std::string chosen = shown + "/" + selected.toStdString();
        QCOMPARE(maps, std::vector<std::string>{chosen.substr(0, chosen.size() - 4) + ".mp"});
    }

    void listsPicturesInAnyCase() {
        for (const char* name : {"a.bmp", "B.BMP", "c.txt", "d.bmpx"})
            writeFile(directory_->file(name), "x");
        std::filesystem::create_directory(directory_->file("maps"));
        MainWindow window;
        QStringList listed;
        for (int i = 0; i < window.fileList->count(); ++i)
            listed << window.fileList->item(i)->text();
        QCOMPARE(listed, (QStringList{"a.bmp", "B.BMP"}));
        QVERIFY(!window.folderList->findItems(QStringLiteral("maps"), Qt::MatchEndsWith).isEmpty());
    }

    // The whole run through the window: the overwrite question comes while the run is under
    // way, so the probe sees the buttons disabled and the writer's phase text.
    void runFromTheButton() {
        writeFile(directory_->file("isle.bmp"), picture());
        writeFile(directory_->file("isle.mp"), "old map");
        MainWindow window;
        window.show();
        QVERIFY(selectFile(window, "isle.bmp"));
        BoxAnswerer boxes;
        bool busy = false;
        QString phase;
        boxes.probe = [&] {
            busy = !window.makeMapButton->isEnabled() && !window.closeButton->isEnabled();
            phase = window.host().progressWindow()->statusText->text();
        };
        QTest::mouseClick(window.makeMapButton, Qt::LeftButton);

        QCOMPARE(boxes.seen.size(), std::size_t{1});
        const QString base = folder("isle");
        QCOMPARE(boxes.seen[0].text, base + ".mp already exists.  Overwrite this file?");
        QCOMPARE(boxes.seen[0].title, QStringLiteral("Overwrite?"));
        QCOMPARE(boxes.seen[0].buttons.size(), 2);
        QVERIFY(busy);
        QCOMPARE(phase, QStringLiteral("Creating CivII map file..."));
        QVERIFY(window.makeMapButton->isEnabled() && window.closeButton->isEnabled());
        QCOMPARE(std::filesystem::file_size(directory_->file("isle.mp")), kMapSize);
        QVERIFY(!std::filesystem::exists(directory_->file("isle.DAT")));
        auto* progress = window.host().progressWindow();
        QVERIFY(progress->isVisible());
        // The whole text shows, broken into lines, or else it is the label's tool tip.
        const QString done = "Done!  " + base + ".mp has been created.";
        const QString tip = progress->statusText->toolTip();
        const QString shown = progress->statusText->text();
        if (tip.isEmpty()) {
            QCOMPARE(QString(shown).remove('\n').remove(' '), QString(done).remove(' '));
        } else {
            QCOMPARE(tip, done);
        }
        QVERIFY(progress->okButton->isVisible());
    }

    // A question that quotes a deep folder shows the folder's two ends, and the whole text in
    // its tool tip.
    void deepFolderIsElidedInMessages() {
        const std::string deep = directory_->file(std::string(30, 'd') + "/Custom maps/" +
                                                  std::string(200, 'e') + "/Archipelago");
        std::filesystem::create_directories(deep);
        writeFile(deep + "/isle.bmp", picture());
        writeFile(deep + "/isle.mp", "old map");
        QVERIFY(QDir::setCurrent(QString::fromStdString(deep)));
        MainWindow window;
        window.show();
        QVERIFY(selectFile(window, "isle.bmp"));
        BoxAnswerer boxes;
        boxes.answers = {QMessageBox::Cancel};
        window.runWrapper();
        QCOMPARE(boxes.seen.size(), std::size_t{1});
        const BoxSeen& box = boxes.seen[0];
        const QString full =
            QString::fromStdString(deep) + "/isle.mp already exists.  Overwrite this file?";
        QCOMPARE(box.toolTip, full);
        QVERIFY(box.text.startsWith(folder("ddd")));
        QVERIFY(box.text.contains(QChar(0x2026)));
        QVERIFY(box.text.endsWith("/Archipelago/isle.mp already exists.  Overwrite this file?"));
        QVERIFY(box.textWidth <= 500);
    }

    // A double click makes the same run; a second run keeps the OK button of the first.
    void doubleClickAndSecondRun() {
        writeFile(directory_->file("isle.bmp"), picture());
        MainWindow window;
        window.show();
        QVERIFY(selectFile(window, "isle.bmp"));
        BoxAnswerer boxes;
        boxes.answers = {QMessageBox::Cancel};
        window.runWrapper();
        QCOMPARE(std::filesystem::file_size(directory_->file("isle.mp")), kMapSize);
        QVERIFY(boxes.seen.empty());

        bool okShown = false;
        boxes.probe = [&] { okShown = window.host().progressWindow()->okButton->isVisible(); };
        QListWidgetItem* item = window.fileList->currentItem();
        const QRect where = window.fileList->visualItemRect(item);
        // A real double click: press, release, then the double-click press.
        QTest::mouseClick(window.fileList->viewport(), Qt::LeftButton, {}, where.center());
        QTest::mouseDClick(window.fileList->viewport(), Qt::LeftButton, {}, where.center());
        QCOMPARE(boxes.seen.size(), std::size_t{1});  // declined to overwrite
        QVERIFY(okShown);
        QVERIFY(window.host().progressWindow()->isHidden());
        QVERIFY(std::filesystem::exists(directory_->file("isle.DAT")));
    }

    // Enter in the file list makes the same run; at its end Enter closes the progress window.
    // Two names that differ in their bytes only where they are not UTF-8 are listed apart, and
    // the run converts the very picture selected.
    void namesAreKeptAsTheSystemsBytes() {
        const std::string latin = "caf\xe9";
        const std::string replaced = "caf\xef\xbf\xbd";
        writeFile(directory_->file(latin + ".bmp"), picture());
        writeFile(directory_->file(replaced + ".bmp"), picture());
        MainWindow window;
        QVERIFY(showActive(window));
        QCOMPARE(window.fileList->count(), 2);
        QVERIFY(window.fileList->item(0)->text() != window.fileList->item(1)->text());
        QVERIFY(selectFile(window, QStringLiteral("caf\\xe9.bmp")));
        QCOMPARE(window.fileList->fileName(), latin + ".bmp");
        window.runWrapper();
        QVERIFY(std::filesystem::exists(directory_->file(latin + ".mp")));
        QVERIFY(!std::filesystem::exists(directory_->file(replaced + ".mp")));
    }

    // A map replaced over one whose 21 start positions lie outside the picture: a line for
    // each dropped, and one more. However many lines the Status window is given, it stays on
    // the screen's working area less a margin, its added lines scroll when they must (ctest
    // runs this on a screen made small, where they must), and OK shows whole below them and
    // has the focus.
    void statusWindowStaysOnTheScreen() {
        writeFile(directory_->file("isle.bmp"), picture());
        quendral::testing::MapBuilder old;
        std::vector<std::pair<int, int>> places;
        for (int slot = 0; slot < 21; ++slot)
            places.emplace_back(200 + 2 * slot, 100);
        old.starts = quendral::testing::starts(places);
        writeFile(directory_->file("isle.mp"), old.bytes());
        MainWindow window;
        QVERIFY(showActive(window));
        QVERIFY(selectFile(window, "isle.bmp"));
        BoxAnswerer boxes;  // OK: the old map is replaced
        window.runWrapper();
        QCOMPARE(boxes.seen.size(), std::size_t{1});
        auto* progress = window.host().progressWindow();
        QCOMPARE(progress->addedText->text().split('\n').size(), 22);

        const QRect work = progress->screen()->availableGeometry();
        const QRect frame = progress->frameGeometry();
        const int margin = quendral::ui::twips(quendral::ui::StatusWindowDesign::screenMargin);
        QVERIFY(work.contains(frame));
        QVERIFY(frame.height() <= work.height() - margin);
        // Every line can be seen: the area holds them all, or its scroll bar reaches the rest.
        const QScrollBar* scroll = progress->addedArea->verticalScrollBar();
        const QLabel* lines = progress->addedText;
        QCOMPARE(lines->height(), lines->heightForWidth(lines->width()));
        QCOMPARE(progress->addedArea->viewport()->height() + scroll->maximum(), lines->height());
        QCOMPARE(scroll->isVisible(), scroll->maximum() > 0);
        QVERIFY(progress->okButton->isVisible());
        QVERIFY(progress->rect().contains(progress->okButton->geometry()));
        QVERIFY(progress->okButton->y() >= progress->addedArea->geometry().bottom());
        QVERIFY(QTest::qWaitForWindowActive(progress));
        QCOMPARE(QApplication::focusWidget(), progress->okButton);
    }

    void keyboardRun() {
        writeFile(directory_->file("isle.bmp"), picture());
        MainWindow window;
        QVERIFY(showActive(window));
        QVERIFY(selectFile(window, "isle.bmp"));
        window.fileList->setFocus();
        QTest::keyClick(window.fileList, Qt::Key_Return);
        QCOMPARE(std::filesystem::file_size(directory_->file("isle.mp")), kMapSize);
        auto* progress = window.host().progressWindow();
        QVERIFY(QTest::qWaitForWindowActive(progress));
        QCOMPARE(QApplication::focusWidget(), progress->okButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(progress->isHidden());
    }

    // Enter presses the focused button as Space does; Esc closes the About box.
    void enterPressesButtons() {
        MainWindow window;
        QVERIFY(showActive(window));
        window.aboutButton->setFocus();
        QTest::keyClick(window.aboutButton, Qt::Key_Return);
        AboutBox* about = window.aboutBox();
        QVERIFY(about != nullptr && about->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(about));
        QTRY_COMPARE(QApplication::focusWidget(), about->okButton);
        QTest::keyClick(about->okButton, Qt::Key_Enter);
        QVERIFY(about->isHidden());
        QTest::keyClick(window.aboutButton, Qt::Key_Enter);
        QVERIFY(QTest::qWaitForWindowActive(about));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(about->isHidden());
        QSignalSpy closes(window.closeButton, &QPushButton::clicked);
        QTest::keyClick(window.closeButton, Qt::Key_Return);
        QCOMPARE(closes.size(), 1);
    }

    // The focused button is framed as soon as the window opens, before any Tab.
    void focusFrameFromTheStart() {
        MainWindow window;
        QVERIFY(showActive(window));
        QCOMPARE(QApplication::focusWidget(), window.makeMapButton);
        QCoreApplication::processEvents();
        const QImage focused = window.makeMapButton->grab().toImage();
        window.closeButton->setFocus();
        QVERIFY(window.makeMapButton->grab().toImage() != focused);
    }

    // Tab reaches the file list in the keyboard order, and the list then shows a focus frame:
    // its pixels differ from those it has once the focus has moved on.
    void fileListFramedWhenTabReachesIt_data() {
        QTest::addColumn<QStringList>("pictures");
        QTest::newRow("pictures") << QStringList{"isle.bmp", "other.bmp"};
        QTest::newRow("no pictures") << QStringList{};
    }
    void fileListFramedWhenTabReachesIt() {
        QFETCH(QStringList, pictures);
        for (const QString& name : pictures)
            writeFile(directory_->file(name.toStdString().c_str()), picture());
        MainWindow window;
        QVERIFY(showActive(window));
        for (int tab = 0; tab < 3; ++tab)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), window.fileList);
        QCoreApplication::processEvents();
        const QImage focused = window.fileList->grab().toImage();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), window.closeButton);
        QCoreApplication::processEvents();
        QVERIFY(window.fileList->grab().toImage() != focused);
        // Reaching it selected nothing: a run still needs a pick.
        QCOMPARE(window.fileList->fileName(), std::string());
    }

    void noSelectionIsRefused() {
        writeFile(directory_->file("isle.bmp"), picture());
        MainWindow window;
        window.show();
        BoxAnswerer boxes;
        QTest::mouseClick(window.makeMapButton, Qt::LeftButton);
        QCOMPARE(boxes.seen.size(), std::size_t{1});
        QCOMPARE(boxes.seen[0].text, QStringLiteral("You must select a file."));
        QCOMPARE(boxes.seen[0].title, QStringLiteral("Error!"));
        QCOMPARE(boxes.seen[0].buttons, QStringList{"OK"});
        QCOMPARE(QFontInfo(boxes.seen[0].font).family(), QFontInfo(window.font()).family());
        QCOMPARE(QFontInfo(boxes.seen[0].font).pixelSize(), QFontInfo(window.font()).pixelSize());
        QVERIFY(window.host().progressWindow() == nullptr);
        QVERIFY(window.makeMapButton->isEnabled() && window.closeButton->isEnabled());
    }

    void refusedPictureLeavesNothingOpen() {
        writeFile(directory_->file("bad.bmp"), "BM but not a picture at all");
        MainWindow window;
        window.show();
        QVERIFY(selectFile(window, "bad.bmp"));
        BoxAnswerer boxes;
        QString phase;
        boxes.probe = [&] { phase = window.host().progressWindow()->statusText->text(); };
        window.runWrapper();
        QCOMPARE(boxes.seen.size(), std::size_t{1});
        QCOMPARE(phase, QStringLiteral("Reading BMP file..."));
        QVERIFY(window.host().progressWindow()->isHidden());
        QVERIFY(!std::filesystem::exists(directory_->file("bad.DAT")));
    }

    void driveRecovery_data() {
        QTest::addColumn<QStringList>("choices");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("no medium")
            << QStringList{"empty"} << QStringList{"Drive is Empty or not functioning."};
        QTest::newRow("other failure")
            << QStringList{"locked"}
            << QStringList{QString::fromStdString(quendral::ui::numberedError(13))};
        QTest::newRow("back to the start, not the drive before")
            << QStringList{"good", "empty"} << QStringList{"Drive is Empty or not functioning."};
        QTest::newRow("unmounted")
            << QStringList{"gone"} << QStringList{"Drive is Empty or not functioning."};
        QTest::newRow("later choices work") << QStringList{"empty", "good", "gone", "good"}
                                            << QStringList{"Drive is Empty or not functioning.",
                                                           "Drive is Empty or not functioning."};
    }
    void driveRecovery() {
        QFETCH(QStringList, choices);
        QFETCH(QStringList, messages);
        for (const char* name : {"good", "empty", "locked"}) {
            std::filesystem::create_directory(directory_->file(name));
        }
        auto drives = std::make_unique<FakeDrives>();
        drives->roots = {folder(), folder("good"), folder("empty"), folder("locked"),
                         folder("gone")};
        drives->failures = {{folder("empty"), ENOMEDIUM}, {folder("locked"), EACCES}};
        MainWindow window(std::move(drives));
        BoxAnswerer boxes;
        for (const QString& choice : choices)
            window.driveList->setCurrentText(folder(qPrintable(choice)));

        QStringList shown;
        for (const BoxSeen& box : boxes.seen) {
            QCOMPARE(box.title, QStringLiteral("Error"));
            shown << box.text;
        }
        QCOMPARE(shown, messages);
        const QString drive = folder(choices.last() == "good" ? "good" : "");
        QCOMPARE(window.driveList->currentText(), drive);
        QCOMPARE(window.folderList->path(), QDir(drive).canonicalPath());
        QCOMPARE(window.fileList->path(), window.folderList->path());
    }

    // A remembered folder that has gone gives way to its drive's root, without a message.
    void rememberedFolderGone() {
        std::filesystem::create_directories(directory_->file("usb/maps"));
        QVERIFY(QDir::setCurrent(folder("usb/maps")));
        auto drives = std::make_unique<FakeDrives>();
        drives->roots = {folder(), folder("usb")};
        MainWindow window(std::move(drives));
        QCOMPARE(window.driveList->currentText(), folder("usb"));
        window.driveList->setCurrentText(folder());
        std::filesystem::remove(directory_->file("usb/maps"));
        BoxAnswerer boxes;
        window.driveList->setCurrentText(folder("usb"));
        QVERIFY(boxes.seen.empty());
        QCOMPARE(window.folderList->path(), path("usb"));
    }

    // Walking the folder list up past a drive's root puts the drive list on the drive that
    // now holds the folder, and leaves the folder list where it was walked to.
    void driveFollowsTheFolder() {
        std::filesystem::create_directories(directory_->file("usb/maps"));
        std::filesystem::create_directories(directory_->file("other"));
        QVERIFY(QDir::setCurrent(folder("usb/maps")));
        auto drives = std::make_unique<FakeDrives>();
        drives->roots = {folder(), folder("usb")};
        MainWindow window(std::move(drives));
        window.driveList->setCurrentText(folder());
        window.openFolder(folder("other"));
        window.driveList->setCurrentText(folder("usb"));
        QCOMPARE(window.folderList->path(), path("usb/maps"));
        QSignalSpy changes(window.driveList, &QComboBox::currentIndexChanged);
        window.openFolder(folder());
        QCOMPARE(window.driveList->currentText(), folder());
        QCOMPARE(window.folderList->path(), path());  // not the drive's remembered folder "other"
        QCOMPARE(window.fileList->path(), path());
        QCOMPARE(changes.size(), 0);
    }

    // A drive mounted after the start is offered when the list opens; opening it changes
    // neither the current drive nor the folders.
    void driveListReadAgainWhenOpened() {
        std::filesystem::create_directories(directory_->file("usb"));
        auto drives = std::make_unique<FakeDrives>();
        FakeDrives& fake = *drives;
        fake.roots = {folder()};
        MainWindow window(std::move(drives));
        window.show();
        fake.roots = {folder(), folder("usb")};
        QSignalSpy changes(window.driveList, &QComboBox::currentIndexChanged);
        window.driveList->showPopup();
        window.driveList->hidePopup();
        QCOMPARE(window.driveList->count(), 2);
        QCOMPARE(window.driveList->itemText(1), folder("usb"));
        QCOMPARE(window.driveList->currentText(), folder());
        QCOMPARE(window.folderList->path(), path());
        QCOMPARE(changes.size(), 0);
        fake.roots = {folder("usb")};  // the current drive has gone: it stays until left
        window.refreshDrives();
        QCOMPARE(window.driveList->currentText(), folder());
        QCOMPARE(window.driveList->count(), 2);
    }

    // A picture saved while the window is open appears in the list; the selection stays.
    void fileListFollowsTheFolder() {
        writeFile(directory_->file("a.bmp"), "x");
        MainWindow window;
        QVERIFY(selectFile(window, "a.bmp"));
        writeFile(directory_->file("b.bmp"), "x");
        QTRY_COMPARE(window.fileList->count(), 2);
        QCOMPARE(window.fileList->fileName(), std::string("a.bmp"));
        std::filesystem::remove(directory_->file("a.bmp"));
        QTRY_COMPARE(window.fileList->count(), 1);
        QCOMPARE(window.fileList->fileName(), std::string());
    }

    // When the start-up drive itself can no longer be read, one message ends the recovery on
    // "/", and the lists stay on one drive.
    void unreadableStartDriveGivesOneMessage() {
        std::filesystem::create_directory(directory_->file("empty"));
        auto drives = std::make_unique<FakeDrives>();
        FakeDrives& fake = *drives;
        fake.roots = {folder(), folder("empty")};
        MainWindow window(std::move(drives));
        fake.failures = {{path("empty"), ENOMEDIUM}, {path(), EIO}};
        BoxAnswerer boxes;
        window.driveList->setCurrentText(folder("empty"));
        QCOMPARE(boxes.seen.size(), std::size_t{1});
        QCOMPARE(window.driveList->currentText(), QStringLiteral("/"));
        QCOMPARE(window.folderList->path(), QStringLiteral("/"));
        QCOMPARE(window.fileList->path(), QStringLiteral("/"));
    }

    // "Close" and the close box both end the program, whatever other windows show.
    void closingEndsTheProgram_data() {
        QTest::addColumn<bool>("closebox");
        QTest::newRow("Close button") << false;
        QTest::newRow("close box") << true;
    }
    void closingEndsTheProgram() {
        QFETCH(bool, closebox);
        MainWindow window;
        window.show();
        QTest::mouseClick(window.aboutButton, Qt::LeftButton);
        QTimer::singleShot(0, &window, [&] {
            if (closebox) {
                window.close();
            } else {
                window.closeButton->click();
            }
        });
        QTimer stillRunning;  // ends the loop with 7 when nothing else has
        stillRunning.setSingleShot(true);
        connect(&stillRunning, &QTimer::timeout, [] { QCoreApplication::exit(7); });
        stillRunning.start(10000);
        QCOMPARE(QApplication::exec(), 0);
    }

    void aboutBoxIsMadeOnce() {
        MainWindow window;
        window.show();
        QTest::mouseClick(window.aboutButton, Qt::LeftButton);
        QTest::mouseClick(window.aboutButton, Qt::LeftButton);
        QCOMPARE(window.findChildren<AboutBox*>().size(), 1);
        AboutBox* about = window.aboutBox();
        QVERIFY(about->isVisible());
        QCOMPARE(about->windowTitle(), QStringLiteral("About"));
        QCOMPARE(about->versionLabel->text(), QStringLiteral("Version " QUENDRAL_EXPECTED_VERSION));
        QCOMPARE(about->contactLabel->text(),
                 QString::fromStdString(quendral::ui::contactText(QUENDRAL_EXPECTED_CONTACT_EMAIL,
                                                                  QUENDRAL_EXPECTED_HOME_PAGE)));
        QTest::mouseClick(about->okButton, Qt::LeftButton);
        QVERIFY(about->isHidden());
        QTest::mouseClick(window.aboutButton, Qt::LeftButton);
        QCOMPARE(window.aboutBox(), about);
        QVERIFY(about->isVisible());
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"

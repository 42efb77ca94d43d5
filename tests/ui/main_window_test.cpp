/*
 * Drives the Qt main window as a user would and checks its layout, keyboard order, drive, folder
 * and file lists, the run that writes a map from a picture, and the message boxes it raises. Each
 * slot gets a fresh temporary folder as the current folder through init and cleanup, and builds
 * pictures with patternpicture. BoxAnswerer records the boxes shown and answers them, and its
 * probe runs while a box is up, which lets a test see the window in the middle of a run.
 * FakeDrives replaces the drive system where a test needs drives that fail or change.
 */
#include <QtTest>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include "support/bmp_builder.h"
#include "support/temp_dir.h"
#include "ui/box_answerer.h"
#include "ui/main_window.h"

using quendral::testing::BoxAnswerer;
using quendral::testing::BoxSeen;
using quendral::ui::AboutBox;
using quendral::ui::MainWindow;

namespace {

void writefile(const std::string& path, const std::string& bytes) {
    // Binary mode keeps the bytes as given; an existing file is replaced.
    std::ofstream(path, std::ios::binary) << bytes;
}

// A 40 x 30 picture of 8-bit pixels.
std::string picture() {
    // Each pixel's value depends only on x + y, so the picture is a pattern rather than one flat
    // value.
    return quendral::testing::patternpicture(40, 30, [](int x, int y) { return (x + y) % 22; });
}

// The size a finished .mp must have for picture(): 98 + 6 * 40 * 30 = 7298 bytes, so a size check
// shows the map was fully written and not the 7 bytes of "old map" left in place.
constexpr std::uintmax_t kMapSize = 98 + 6 * 40 * 30;

// Drives that are folders of the test; some of them fail with a given error number, and
// folders that are not there fail as they would.
class FakeDrives : public quendral::ui::DriveSystem {
  public:
    // Tests may change these after the window is built, through a reference taken before the fake
    // is moved into it.
    QStringList roots;
    QHash<QString, int> failures;

    QStringList drives() const override { return roots; }
    // A listed failure wins; otherwise an existing folder gives 0 and any other path ENOENT. Keys
    // are matched as exact strings, so a failure must be listed in the form the window asks for.
    int openfolder(const QString& folder) const override {
        if (failures.contains(folder)) return failures.value(folder);
        return QFileInfo(folder).isDir() ? 0 : ENOENT;
    }
};

// Shown and active, as it would be on a desktop; an X server without a window manager does
// not activate windows by itself.
bool showactive(QWidget& window) {
    window.show();
    window.activateWindow();
    // False when the window is not active within QTest's default wait, so callers can QVERIFY it.
    return QTest::qWaitForWindowActive(&window);
}

// Selects the item of exactly that name; false when the file list does not show it, which a test
// checks before running.
bool selectfile(MainWindow& window, const QString& name) {
    const auto found = window.File1->findItems(name, Qt::MatchExactly);
    if (found.isEmpty()) return false;
    window.File1->setCurrentItem(found.first());
    return true;
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<quendral::testing::TempDir> dir_;
    // A name inside the test's temporary folder; the empty default names the folder itself.
    QString folder(const char* name = "") const { return QString::fromStdString(dir_->file(name)); }
    // The same, as the folder list writes it.
    QString path(const char* name = "") const { return QDir::cleanPath(folder(name)); }

  private slots:
    void init() {
        // Each test gets its own empty folder, made current because a window built without a path
        // opens on the current folder.
        dir_ = std::make_unique<quendral::testing::TempDir>();
        QVERIFY(QDir::setCurrent(folder()));
    }
    void cleanup() {
        // The current folder is moved to the root before the temporary folder is deleted, so no
        // later test starts in a folder that is gone.
        QDir::setCurrent(QDir::rootPath());
        dir_.reset();
    }

    void settingsAtCreation() {
        MainWindow window;
        QCOMPARE(window.windowTitle(), QStringLiteral("QUENDRAL"));
        QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);
        // Size and geometry are compared exactly, in pixels.
        QCOMPARE(window.size(), QSize(315, 298));
        QCOMPARE(window.Command1->text(), QStringLiteral("Make Civ2 map"));
        QCOMPARE(window.Command1->geometry(), QRect(40, 256, 137, 25));
        QCOMPARE(window.Label2->text(), QStringLiteral("*.BMP files:"));
        // Dir1 reports the canonical path, so the comparison resolves the temporary folder the
        // same way.
        QCOMPARE(window.Dir1->path(), QDir(folder()).canonicalPath());
        QCOMPARE(window.lastDrive(), window.Drive1->currentText().toStdString());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The run button has the focus as soon as the window is shown.
        QCOMPARE(window.focusWidget(), window.Command1);
        // Keyboard order: Command1, Drive1, Dir1, File1, Close, About.
        QList<QWidget*> order;
        // Walks the focus chain from Command1, keeping only widgets that take Tab focus, until six
        // are found.
        for (QWidget* w = window.Command1; order.size() < 6; w = w->nextInFocusChain()) {
            if (w->focusPolicy() & Qt::TabFocus) order << w;
        }
        QCOMPARE(order, (QList<QWidget*>{window.Command1, window.Drive1, window.Dir1, window.File1,
                                         window.Command2, window.Command3}));
    }

    // A picture named when the tool starts: its folder shows with it selected, and no run.
    void startsOnAPicture() {
        std::filesystem::create_directories(dir_->file("maps/deep"));
        writefile(dir_->file("maps/deep/isle.bmp"), picture());
        writefile(dir_->file("maps/deep/other.bmp"), picture());
        MainWindow window;
        // A relative path resolves against the current folder set in init.
        QVERIFY(window.showpicture(QStringLiteral("maps/deep/isle.bmp")));
        QCOMPARE(window.Dir1->path(), path("maps/deep"));
        QCOMPARE(window.File1->filename(), QStringLiteral("isle.bmp"));
        // No progress window exists and no map is written: naming a picture selects it without
        // running.
        QVERIFY(window.host().progresswindow() == nullptr);
        QVERIFY(!std::filesystem::exists(dir_->file("maps/deep/isle.mp")));
        // A missing picture or an unreadable folder gives false and leaves the folder list where
        // it was.
        QVERIFY(!window.showpicture(QStringLiteral("maps/deep/none.bmp")));
        QVERIFY(!window.showpicture(QStringLiteral("nowhere/isle.bmp")));
        QCOMPARE(window.Dir1->path(), path("maps/deep"));
    }

    void listsPicturesInAnyCase() {
        for (const char* name : {"a.bmp", "B.BMP", "c.txt", "d.bmpx"})
            writefile(dir_->file(name), "x");
        std::filesystem::create_directory(dir_->file("maps"));
        MainWindow window;
        QStringList listed;
        for (int i = 0; i < window.File1->count(); ++i)
            listed << window.File1->item(i)->text();
        // Only .bmp names, in any case, reach the file list; the folder "maps" goes to the folder
        // list instead.
        QCOMPARE(listed, (QStringList{"a.bmp", "B.BMP"}));
        // MatchEndsWith because folder rows carry an indent before the name.
        QVERIFY(!window.Dir1->findItems(QStringLiteral("maps"), Qt::MatchEndsWith).isEmpty());
    }

    // The whole run through the window: the overwrite question comes while the run is under
    // way, so the probe sees the buttons disabled and the writer's phase text.
    void runFromTheButton() {
        writefile(dir_->file("isle.bmp"), picture());
        // An existing map makes the run ask before overwriting it.
        writefile(dir_->file("isle.mp"), "old map");
        MainWindow window;
        window.show();
        QVERIFY(selectfile(window, "isle.bmp"));
        BoxAnswerer boxes;
        bool busy = false;
        QString phase;
        // Runs while the overwrite box is up, recording whether both buttons are disabled and the
        // progress label's phase.
        boxes.probe = [&] {
            busy = !window.Command1->isEnabled() && !window.Command2->isEnabled();
            phase = window.host().progresswindow()->Label1->text();
        };
        // Every check follows the click directly: the run, including its box, ends within it.
        QTest::mouseClick(window.Command1, Qt::LeftButton);

        QCOMPARE(boxes.seen.size(), std::size_t{1});
        const QString base = folder("isle");
        QCOMPARE(boxes.seen[0].text, base + ".mp already exists.  Overwrite this file?");
        QCOMPARE(boxes.seen[0].title, QStringLiteral("Overwrite?"));
        QCOMPARE(boxes.seen[0].buttons.size(), 2);
        QVERIFY(busy);
        QCOMPARE(phase, QStringLiteral("Creating CivII map file..."));
        // Both buttons are enabled again once the run is over.
        QVERIFY(window.Command1->isEnabled() && window.Command2->isEnabled());
        // The overwrite went ahead, so the old map is replaced by one of the full size.
        QCOMPARE(std::filesystem::file_size(dir_->file("isle.mp")), kMapSize);
        QVERIFY(!std::filesystem::exists(dir_->file("isle.DAT")));
        // The progress window stays open at the end with its OK button, for the user to dismiss.
        auto* progress = window.host().progresswindow();
        QVERIFY(progress->isVisible());
        // The test's folder is too long for the label: the whole text is its tool tip.
        QCOMPARE(progress->Label1->toolTip(), "Done!  " + base + ".mp has been created.");
        QVERIFY(progress->OKbttn->isVisible());
    }

    // A question that quotes a deep folder shows the folder's two ends, and the whole text in
    // its tool tip.
    void deepFolderIsElidedInMessages() {
        // Folders of 30 and 200 characters make the path far too wide for a 500-pixel message,
        // forcing it to be shortened.
        const std::string deep = dir_->file(std::string(30, 'd') + "/Custom maps/" +
                                            std::string(200, 'e') + "/Archipelago");
        std::filesystem::create_directories(deep);
        writefile(deep + "/isle.bmp", picture());
        writefile(deep + "/isle.mp", "old map");
        // The folder is made current before the window is built, so the window opens on it with
        // the picture listed.
        QVERIFY(QDir::setCurrent(QString::fromStdString(deep)));
        MainWindow window;
        window.show();
        QVERIFY(selectfile(window, "isle.bmp"));
        BoxAnswerer boxes;
        // Cancel declines the overwrite, so the run shows just this one box.
        boxes.answers = {QMessageBox::Cancel};
        window.runwrapper();
        QCOMPARE(boxes.seen.size(), std::size_t{1});
        const BoxSeen& box = boxes.seen[0];
        const QString full =
            QString::fromStdString(deep) + "/isle.mp already exists.  Overwrite this file?";
        QCOMPARE(box.tooltip, full);
        // The shortened text keeps the start of the path and its end with the question, joined by
        // the ellipsis character U+2026, and fits in 500 pixels.
        QVERIFY(box.text.startsWith(folder("ddd")));
        QVERIFY(box.text.contains(QChar(0x2026)));
        QVERIFY(box.text.endsWith("/Archipelago/isle.mp already exists.  Overwrite this file?"));
        QVERIFY(box.textwidth <= 500);
    }

    // A double click makes the same run; a second run keeps the OK button of the first.
    void doubleClickAndSecondRun() {
        writefile(dir_->file("isle.bmp"), picture());
        MainWindow window;
        window.show();
        QVERIFY(selectfile(window, "isle.bmp"));
        BoxAnswerer boxes;
        // No map exists on the first run, so no box is shown and the queued Cancel is left for the
        // second run.
        boxes.answers = {QMessageBox::Cancel};
        window.runwrapper();
        QCOMPARE(std::filesystem::file_size(dir_->file("isle.mp")), kMapSize);
        QVERIFY(boxes.seen.empty());

        bool okshown = false;
        // Records whether the OK button of the first run is visible while the second run's box is
        // up.
        boxes.probe = [&] { okshown = window.host().progresswindow()->OKbttn->isVisible(); };
        QListWidgetItem* item = window.File1->currentItem();
        const QRect where = window.File1->visualItemRect(item);
        // A real double click: press, release, then the double-click press.
        QTest::mouseClick(window.File1->viewport(), Qt::LeftButton, {}, where.center());
        QTest::mouseDClick(window.File1->viewport(), Qt::LeftButton, {}, where.center());
        QCOMPARE(boxes.seen.size(), std::size_t{1});  // declined to overwrite
        QVERIFY(okshown);
        // After the declined overwrite the progress window is hidden and a .DAT file is in the
        // folder.
        QVERIFY(window.host().progresswindow()->isHidden());
        QVERIFY(std::filesystem::exists(dir_->file("isle.DAT")));
    }

    // Enter in the file list makes the same run; at its end Enter closes the progress window.
    void keyboardRun() {
        writefile(dir_->file("isle.bmp"), picture());
        MainWindow window;
        QVERIFY(showactive(window));
        QVERIFY(selectfile(window, "isle.bmp"));
        window.File1->setFocus();
        // Return in the focused file list starts the run on the selected picture.
        QTest::keyClick(window.File1, Qt::Key_Return);
        QCOMPARE(std::filesystem::file_size(dir_->file("isle.mp")), kMapSize);
        auto* progress = window.host().progresswindow();
        // At the end the progress window is activated with OK focused, so the next Return hides
        // it.
        QVERIFY(QTest::qWaitForWindowActive(progress));
        QCOMPARE(QApplication::focusWidget(), progress->OKbttn);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(progress->isHidden());
    }

    // Enter presses the focused button as Space does; Esc closes the About box.
    void enterPressesButtons() {
        MainWindow window;
        QVERIFY(showactive(window));
        window.Command3->setFocus();
        // Return on a focused button presses it, here opening the About box.
        QTest::keyClick(window.Command3, Qt::Key_Return);
        AboutBox* about = window.aboutbox();
        QVERIFY(about != nullptr && about->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(about));
        // QTRY_COMPARE waits, since the About box's focus may settle only after later events.
        QTRY_COMPARE(QApplication::focusWidget(), about->OKbttn2);
        // Qt::Key_Enter is the keypad Enter, which presses the button as Return does.
        QTest::keyClick(about->OKbttn2, Qt::Key_Enter);
        QVERIFY(about->isHidden());
        QTest::keyClick(window.Command3, Qt::Key_Enter);
        QVERIFY(QTest::qWaitForWindowActive(about));
        // Escape hides the About box whichever of its widgets has the focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(about->isHidden());
        // The spy counts the clicked signal from Return on Close, without waiting for what Close
        // then does.
        QSignalSpy closes(window.Command2, &QPushButton::clicked);
        QTest::keyClick(window.Command2, Qt::Key_Return);
        QCOMPARE(closes.size(), 1);
    }

    // The focused button is framed as soon as the window opens, before any Tab.
    void focusFrameFromTheStart() {
        MainWindow window;
        QVERIFY(showactive(window));
        QCOMPARE(QApplication::focusWidget(), window.Command1);
        // Pending events are handled so the focus frame is painted before the grab.
        QCoreApplication::processEvents();
        const QImage focused = window.Command1->grab().toImage();
        window.Command2->setFocus();
        // Moving the focus changes Command1's image, which shows it was drawn framed before.
        QVERIFY(window.Command1->grab().toImage() != focused);
    }

    void noSelectionIsRefused() {
        writefile(dir_->file("isle.bmp"), picture());
        MainWindow window;
        window.show();
        BoxAnswerer boxes;
        // With nothing selected the click shows one error box and starts no run.
        QTest::mouseClick(window.Command1, Qt::LeftButton);
        QCOMPARE(boxes.seen.size(), std::size_t{1});
        QCOMPARE(boxes.seen[0].text, QStringLiteral("You must select a file."));
        QCOMPARE(boxes.seen[0].title, QStringLiteral("Error!"));
        QCOMPARE(boxes.seen[0].buttons, QStringList{"OK"});
        // Fonts are compared through QFontInfo, the font actually resolved, on family and pixel
        // size.
        QCOMPARE(QFontInfo(boxes.seen[0].font).family(), QFontInfo(window.font()).family());
        QCOMPARE(QFontInfo(boxes.seen[0].font).pixelSize(), QFontInfo(window.font()).pixelSize());
        QVERIFY(window.host().progresswindow() == nullptr);
        QVERIFY(window.Command1->isEnabled() && window.Command2->isEnabled());
    }

    void refusedPictureLeavesNothingOpen() {
        // Starts with "BM" but holds no valid picture, so the run fails while reading it.
        writefile(dir_->file("bad.bmp"), "BM but not a picture at all");
        MainWindow window;
        window.show();
        QVERIFY(selectfile(window, "bad.bmp"));
        BoxAnswerer boxes;
        QString phase;
        boxes.probe = [&] { phase = window.host().progresswindow()->Label1->text(); };
        window.runwrapper();
        QCOMPARE(boxes.seen.size(), std::size_t{1});
        // The probe saw the reading phase, so the error box came from the reader.
        QCOMPARE(phase, QStringLiteral("Reading BMP file..."));
        // After the error the progress window is hidden and no .DAT file is left.
        QVERIFY(window.host().progresswindow()->isHidden());
        QVERIFY(!std::filesystem::exists(dir_->file("bad.DAT")));
    }

    void driveRecovery_data() {
        QTest::addColumn<QStringList>("choices");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("no medium")
            << QStringList{"empty"} << QStringList{"Drive is Empty or not functioning."};
        // The locked drive fails with EACCES, error 13 on Linux, which the message numbers.
        QTest::newRow("other failure")
            << QStringList{"locked"}
            << QStringList{"Error # 13.  Please report it to quendral@example.org  ."};
        // A failed choice after a working one goes back to the start drive, not the drive chosen
        // before it.
        QTest::newRow("back to the start, not the drive before")
            << QStringList{"good", "empty"} << QStringList{"Drive is Empty or not functioning."};
        // "gone" is offered as a drive but never made, so it fails with ENOENT and gets the same
        // message as a missing medium.
        QTest::newRow("unmounted")
            << QStringList{"gone"} << QStringList{"Drive is Empty or not functioning."};
        // Recovery leaves the drive list usable: a later working choice takes effect.
        QTest::newRow("later choices work") << QStringList{"empty", "good", "gone", "good"}
                                            << QStringList{"Drive is Empty or not functioning.",
                                                           "Drive is Empty or not functioning."};
    }
    void driveRecovery() {
        QFETCH(QStringList, choices);
        QFETCH(QStringList, messages);
        for (const char* name : {"good", "empty", "locked"}) {
            std::filesystem::create_directory(dir_->file(name));
        }
        auto drives = std::make_unique<FakeDrives>();
        drives->roots = {folder(), folder("good"), folder("empty"), folder("locked"),
                         folder("gone")};
        drives->failures = {{folder("empty"), ENOMEDIUM}, {folder("locked"), EACCES}};
        // The window takes the fake drives in place of the real drive system.
        MainWindow window(std::move(drives));
        BoxAnswerer boxes;
        // Each choice is made as a user's selection would be, so each one makes the drive change
        // and any error box.
        for (const QString& choice : choices)
            window.Drive1->setCurrentText(folder(qPrintable(choice)));

        QStringList shown;
        for (const BoxSeen& box : boxes.seen) {
            QCOMPARE(box.title, QStringLiteral("Error"));
            shown << box.text;
        }
        QCOMPARE(shown, messages);
        // A sequence that ends on a failure ends on the start drive, the test folder; only a final
        // "good" ends there.
        const QString drive = folder(choices.last() == "good" ? "good" : "");
        QCOMPARE(window.Drive1->currentText(), drive);
        QCOMPARE(window.Dir1->path(), QDir(drive).canonicalPath());
        // The file list always shows the folder the folder list is on.
        QCOMPARE(window.File1->path(), window.Dir1->path());
    }

    // A remembered folder that has gone gives way to its drive's root, without a message.
    void rememberedFolderGone() {
        std::filesystem::create_directories(dir_->file("usb/maps"));
        // Starting in usb/maps makes usb the start drive and maps its remembered folder.
        QVERIFY(QDir::setCurrent(folder("usb/maps")));
        auto drives = std::make_unique<FakeDrives>();
        drives->roots = {folder(), folder("usb")};
        MainWindow window(std::move(drives));
        QCOMPARE(window.Drive1->currentText(), folder("usb"));
        window.Drive1->setCurrentText(folder());
        std::filesystem::remove(dir_->file("usb/maps"));
        BoxAnswerer boxes;
        // Returning to usb after its remembered folder was deleted opens usb's root and shows no
        // box.
        window.Drive1->setCurrentText(folder("usb"));
        QVERIFY(boxes.seen.empty());
        QCOMPARE(window.Dir1->path(), path("usb"));
    }

    // Walking the folder list up past a drive's root puts the drive list on the drive that
    // now holds the folder, and leaves the folder list where it was walked to.
    void driveFollowsTheFolder() {
        std::filesystem::create_directories(dir_->file("usb/maps"));
        std::filesystem::create_directories(dir_->file("other"));
        QVERIFY(QDir::setCurrent(folder("usb/maps")));
        auto drives = std::make_unique<FakeDrives>();
        drives->roots = {folder(), folder("usb")};
        MainWindow window(std::move(drives));
        window.Drive1->setCurrentText(folder());
        window.Dir1->setpath(folder("other"));
        window.Drive1->setCurrentText(folder("usb"));
        // Choosing usb again restores its remembered folder maps, even though the folder list was
        // walked elsewhere meanwhile.
        QCOMPARE(window.Dir1->path(), path("usb/maps"));
        // The drive list follows the folder without emitting currentIndexChanged, so no drive
        // change is made.
        QSignalSpy changes(window.Drive1, &QComboBox::currentIndexChanged);
        window.Dir1->setpath(folder());
        QCOMPARE(window.Drive1->currentText(), folder());
        QCOMPARE(window.Dir1->path(), path());  // not the drive's remembered folder "other"
        QCOMPARE(window.File1->path(), path());
        QCOMPARE(changes.size(), 0);
    }

    // A drive mounted after the start is offered when the list opens; opening it changes
    // neither the current drive nor the folders.
    void driveListReadAgainWhenOpened() {
        std::filesystem::create_directories(dir_->file("usb"));
        auto drives = std::make_unique<FakeDrives>();
        FakeDrives& fake = *drives;
        fake.roots = {folder()};
        MainWindow window(std::move(drives));
        window.show();
        fake.roots = {folder(), folder("usb")};
        QSignalSpy changes(window.Drive1, &QComboBox::currentIndexChanged);
        // Opening the list reads the drives again, so the usb drive mounted after the start is
        // offered.
        window.Drive1->showPopup();
        window.Drive1->hidePopup();
        QCOMPARE(window.Drive1->count(), 2);
        QCOMPARE(window.Drive1->itemText(1), folder("usb"));
        // The current drive, the folder list and the index are left as they were.
        QCOMPARE(window.Drive1->currentText(), folder());
        QCOMPARE(window.Dir1->path(), path());
        QCOMPARE(changes.size(), 0);
        fake.roots = {folder("usb")};  // the current drive has gone: it stays until left
        // refill keeps the vanished current drive, so the list still has 2 items.
        window.Drive1->refill();
        QCOMPARE(window.Drive1->currentText(), folder());
        QCOMPARE(window.Drive1->count(), 2);
    }

    // A picture saved while the window is open appears in the list; the selection stays.
    void fileListFollowsTheFolder() {
        writefile(dir_->file("a.bmp"), "x");
        MainWindow window;
        QVERIFY(selectfile(window, "a.bmp"));
        writefile(dir_->file("b.bmp"), "x");
        // QTRY_COMPARE polls until a picture written from outside appears in the list, with the
        // selection kept.
        QTRY_COMPARE(window.File1->count(), 2);
        QCOMPARE(window.File1->filename(), QStringLiteral("a.bmp"));
        std::filesystem::remove(dir_->file("a.bmp"));
        QTRY_COMPARE(window.File1->count(), 1);
        // Removing the selected picture leaves no file selected.
        QCOMPARE(window.File1->filename(), QString());
    }

    // When the start-up drive itself can no longer be read, one message ends the recovery on
    // "/", and the lists stay on one drive.
    void unreadableStartDriveGivesOneMessage() {
        std::filesystem::create_directory(dir_->file("empty"));
        auto drives = std::make_unique<FakeDrives>();
        FakeDrives& fake = *drives;
        fake.roots = {folder(), folder("empty")};
        MainWindow window(std::move(drives));
        // Failures are set only after the window is built, so the start itself reads the drives
        // normally.
        fake.failures = {{path("empty"), ENOMEDIUM}, {path(), EIO}};
        BoxAnswerer boxes;
        // The chosen drive fails and so does the return to the start drive, yet only one box is
        // shown.
        window.Drive1->setCurrentText(folder("empty"));
        QCOMPARE(boxes.seen.size(), std::size_t{1});
        // All three lists end on "/".
        QCOMPARE(window.Drive1->currentText(), QStringLiteral("/"));
        QCOMPARE(window.Dir1->path(), QStringLiteral("/"));
        QCOMPARE(window.File1->path(), QStringLiteral("/"));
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
        QTest::mouseClick(window.Command3, Qt::LeftButton);
        // A zero timer makes the close happen inside exec below, while the About box is still
        // showing.
        QTimer::singleShot(0, &window, [&] {
            if (closebox) {
                window.close();
            } else {
                window.Command2->click();
            }
        });
        QTimer stillrunning;  // ends the loop with 7 when nothing else has
        stillrunning.setSingleShot(true);
        connect(&stillrunning, &QTimer::timeout, [] { QCoreApplication::exit(7); });
        stillrunning.start(10000);
        // exec returns 0 only when the close ended the event loop; 7 means the loop was still
        // running after 10 seconds.
        QCOMPARE(QApplication::exec(), 0);
    }

    void aboutBoxIsMadeOnce() {
        MainWindow window;
        window.show();
        QTest::mouseClick(window.Command3, Qt::LeftButton);
        QTest::mouseClick(window.Command3, Qt::LeftButton);
        // Two clicks make a single AboutBox child.
        QCOMPARE(window.findChildren<AboutBox*>().size(), 1);
        AboutBox* about = window.aboutbox();
        QVERIFY(about->isVisible());
        QCOMPARE(about->windowTitle(), QStringLiteral("About"));
        QCOMPARE(about->Label4->text(), QStringLiteral("Version 1.2G"));
        QVERIFY(about->Label3->text().startsWith("Email:  quendral@example.org   Internet:  "));
        QTest::mouseClick(about->OKbttn2, Qt::LeftButton);
        QVERIFY(about->isHidden());
        QTest::mouseClick(window.Command3, Qt::LeftButton);
        // After being hidden, the same About box is shown again rather than a new one.
        QCOMPARE(window.aboutbox(), about);
        QVERIFY(about->isVisible());
    }
};

// Builds the application object the widgets need and runs each private slot as a test, with init
// before and cleanup after each.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"

/*
 * Builds the main window, whose drive, folder and file lists sit at fixed places, and makes the
 * About box on first use. The folder list leads: each successful setpath emits pathchanged, and
 * folderchanged then selects the drive holding the path, records the path for that drive and
 * points the file list there. A drive choice goes through drivechanged, which reopens that drive's
 * remembered folder and on failure falls back to the start-up drive, then to the root. Runs go
 * through runwrapper, which blocks input while they last.
 */
#include "ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QSignalBlocker>

#include "ui/contact.h"
#include "ui/input_block.h"
#include "ui/keyboard.h"
#include "ui/look.h"
#include "ui/mount_table.h"
#include "ui/twips.h"

namespace quendral::ui {
namespace {

const QString kDriveEmpty = QStringLiteral("Drive is Empty or not functioning.");
const QString kDriveErrorTitle = QStringLiteral("Error");

// The ordinary resizable frame with a minimise button and a close box, but no maximise button.
constexpr Qt::WindowFlags kFrame = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                   Qt::WindowCloseButtonHint;

// Returns the control it was given, so a call can be chained with a setter, as in placecontrols.
template <typename Control>
Control* place(Control* control, const QRect& where) {
    control->setGeometry(where);
    return control;
}

}  // namespace

QString numberederror(int error) {
    return QStringLiteral("Error # %1.  Please report it to %2  .")
        .arg(error)
        .arg(QLatin1String(kContactEmail));
}

AboutBox::AboutBox(QWidget* parent)
    : QWidget(parent, kFrame),
      Label1(new QLabel(QStringLiteral("QUENDRAL"))),
      Label2(new QLabel(QLatin1String(kAuthor))),
      Label3(new QLabel(QStringLiteral("Email:  %1   Internet:  %2")
                            .arg(QLatin1String(kContactEmail), QLatin1String(kWebAddress)))),
      Label4(new QLabel(QStringLiteral("Version 1.2G"))),
      OKbttn2(enterpresses(new QPushButton(QStringLiteral("OK")))) {
    setWindowTitle(QStringLiteral("About"));
    setFont(plainfont());
    showfocusframe(*this);
    paintgrey(*this);
    move(twips(1830), twips(1455));
    resize(twips(3720), twips(3405));

    auto* frame = place(new QFrame(this), twipsrect(120, 120, 3495, 3135));
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    // The labels and button are made without a parent and moved into the frame, so the rectangles
    // below are measured from the frame's corner, not the window's.
    for (QWidget* child : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label2),
                           static_cast<QWidget*>(Label3), static_cast<QWidget*>(Label4),
                           static_cast<QWidget*>(OKbttn2)}) {
        child->setParent(frame);
    }
    place(Label1, twipsrect(840, 360, 1575, 375))->setFont(informalfont(12, true));
    place(Label4, twipsrect(1080, 720, 1095, 255))->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    place(Label2, twipsrect(240, 1320, 3015, 255))->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    place(Label3, twipsrect(240, 2040, 3015, 495))->setWordWrap(true);
    place(OKbttn2, twipsrect(1440, 2640, 735, 315));
    connect(OKbttn2, &QPushButton::clicked, this, &QWidget::hide);
    OKbttn2->setFocus();
}

void AboutBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        hide();
    } else {
        QWidget::keyPressEvent(event);
    }
}

MainWindow::MainWindow(std::unique_ptr<DriveSystem> drives)
    : QWidget(nullptr, kFrame),
      Drive1(new DriveList(*drives, this)),
      Dir1(new FolderList(*drives, this)),
      Label2(new QLabel(QStringLiteral("*.BMP files:"), this)),
      File1(new FileList(this)),
      Command3(enterpresses(new QPushButton(QStringLiteral("About"), this))),
      Command2(enterpresses(new QPushButton(QStringLiteral("Close"), this))),
      Command1(enterpresses(new QPushButton(QStringLiteral("Make Civ2 map"), this))),
      Label1(new QLabel(this)),
      drives_(std::move(drives)),
      host_(*File1, *this) {
    setWindowTitle(QStringLiteral("QUENDRAL"));
    setFont(plainfont());
    showfocusframe(*this);
    paintgrey(*this);
    move(twips(3060), twips(1455));
    resize(twips(4725), twips(4470));
    placecontrols();

    // Connected before filldrives, so the setpath calls there already reach folderchanged and fill
    // the file list.
    connect(Dir1, &FolderList::pathchanged, this, &MainWindow::folderchanged);
    filldrives();
    // Taken after filldrives and before drivechanged is connected: filling the drive list does not
    // count as a choice, and the drive it settles on is where later failures fall back.
    lastDrive_ = Drive1->currentText().toStdString();
    connect(Drive1, &QComboBox::currentIndexChanged, this, &MainWindow::drivechanged);

    connect(Command1, &QPushButton::clicked, this, &MainWindow::runwrapper);
    connect(File1, &FileList::chosen, this, &MainWindow::runwrapper);
    connect(Command2, &QPushButton::clicked, qApp, &QCoreApplication::quit);
    connect(Command3, &QPushButton::clicked, this, &MainWindow::showabout);
    Command1->setFocus();
}

MainWindow::~MainWindow() = default;

void MainWindow::placecontrols() {
    place(Drive1, twipsrect(240, 240, 2895, 315));
    place(Dir1, twipsrect(240, 720, 2895, 1155));
    place(Label2, twipsrect(120, 2040, 1215, 255));
    place(File1, twipsrect(240, 2280, 2895, 1425));
    place(Command3, twipsrect(3600, 960, 975, 375));
    place(Command2, twipsrect(3600, 2760, 975, 375));
    place(Command1, twipsrect(600, 3840, 2055, 375));
    place(Label1, twipsrect(360, 4440, 2415, 375));
    Label1->setFont(informalfont(12));
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QPalette red = Label1->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    Label1->setPalette(red);

    setTabOrder(Command1, Drive1);
    setTabOrder(Drive1, Dir1);
    setTabOrder(Dir1, File1);
    setTabOrder(File1, Command2);
    setTabOrder(Command2, Command3);
}

// The drive list on the drive that holds the current folder, and the other lists there too.
void MainWindow::filldrives() {
    Drive1->refill();
    if (Dir1->setpath(QDir::currentPath()) != 0) Dir1->setpath(QDir::rootPath());
    // For a folder on no listed drive, the root is added to the drive list and folderchanged runs
    // again, so the drive list can now select a drive for the path and record the folder under it.
    if (driveof(Dir1->path()).isEmpty()) {
        Drive1->addItem(QDir::rootPath());
        folderchanged(Dir1->path());
    }
}

QString MainWindow::driveof(const QString& folder) const {
    QStringList drives;
    for (int i = 0; i < Drive1->count(); ++i)
        drives << Drive1->itemText(i);
    return driveholding(drives, folder);
}

void MainWindow::folderchanged(const QString& path) {
    // Walking above a drive's root reaches another drive: the drive list follows, quietly.
    const QString drive = driveof(path);
    if (!drive.isEmpty() && drive != Drive1->currentText()) {
        // Blocked so that selecting the drive does not run drivechanged, which would move the
        // folder list to that drive's remembered folder and away from the path just opened.
        const QSignalBlocker quiet(Drive1);
        Drive1->setCurrentText(drive);
    }
    // Recorded under whatever drive is now current, so a later return to that drive reopens this
    // folder.
    drivefolders_.insert(Drive1->currentText(), path);
    File1->setpath(path);
}

int MainWindow::opendrive(const QString& drive) {
    // A remembered folder that is gone gives way to the drive's root.
    const QString remembered = drivefolders_.value(drive);
    // Skipping a remembered folder equal to the drive avoids trying the root twice; when the
    // remembered folder fails, the root is tried.
    if (!remembered.isEmpty() && remembered != drive && Dir1->setpath(remembered) == 0) return 0;
    return Dir1->setpath(drive);
}

void MainWindow::drivechanged() {
    const int error = opendrive(Drive1->currentText());
    if (error == 0) return;
    showdrivefailure(error);
    // Back to the start-up drive, once: when it cannot be read either, to "/", which always
    // can, so that the lists stay on one drive and "/" stays in the drive list.
    const QString last = QString::fromStdString(lastDrive_);
    // Keeps setCurrentText from firing drivechanged again, and stays in force for the insertItem
    // below.
    const QSignalBlocker quiet(Drive1);
    Drive1->setCurrentText(last);
    // The fallback is tried once: when the start-up drive fails too, the root is put at the top of
    // the list if missing and opened, with no second message.
    if (opendrive(last) == 0) return;
    if (Drive1->findText(QDir::rootPath()) < 0) Drive1->insertItem(0, QDir::rootPath());
    Dir1->setpath(QDir::rootPath());
}

void MainWindow::showdrivefailure(int error) {
    // deviceunavailable picks the plain empty-drive text; any other error is shown with its number
    // through numberederror.
    messagebox(this, deviceunavailable(error) ? kDriveEmpty : numberederror(error),
               kDriveErrorTitle, false);
}

bool MainWindow::showpicture(const QString& path) {
    const QFileInfo picture(path);
    if (Dir1->setpath(picture.absolutePath()) != 0) return false;
    // setpath has already pointed the file list at the folder, through pathchanged and
    // folderchanged; the picture counts only when an item's text equals the file name exactly.
    const auto found = File1->findItems(picture.fileName(), Qt::MatchExactly);
    if (found.isEmpty()) return false;
    File1->setCurrentItem(found.first());
    return true;
}

void MainWindow::runwrapper() {
    // Kept so that focus can go back to whichever control had it before the run.
    QWidget* focus = QApplication::focusWidget();
    // Make Civ2 map and Close are disabled during the run; About stays enabled.
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    {
        InputBlock block;
        host_.run();
    }
    Command1->setEnabled(true);
    Command2->setEnabled(true);
    if (focus != nullptr && focus->isEnabled()) focus->setFocus();
}

void MainWindow::showabout() {
    // QPointer turns null if the box is deleted, and a new box is made then; otherwise the same
    // box, only hidden by OK or Esc, is shown again and brought to the front.
    if (about_.isNull()) about_ = new AboutBox(this);
    about_->show();
    about_->raise();
    about_->activateWindow();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    // Closing the window ends the event loop, even while the About box is still open.
    QCoreApplication::quit();
}

}  // namespace quendral::ui

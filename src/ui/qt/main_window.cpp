/*
 * Builds the About box and the main window from the toolkit-free designs, placing each control by
 * its twips rectangle. The main window's lists show the state held in lists_: choosing a drive, a
 * folder or a picture changes lists_ through the ui functions, and showLists then redraws all
 * three lists from it. Making a map goes through ui::runWrapper with the window itself as a
 * RunWindow, whose beginRun and endRun disable the run and close buttons and hold an InputBlock
 * between them.
 */
#include "ui/qt/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QTimer>
#include <filesystem>

#include "ui/qt/keyboard.h"
#include "ui/qt/look.h"
#include "ui/window_design.h"

namespace quendral::ui {
namespace {

// The ordinary resizable frame with a minimise button and a close box, but no maximise button.
constexpr Qt::WindowFlags kFrame = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                   Qt::WindowCloseButtonHint;

// Returns the control, so a placement and a further setting fit in one expression.
template <typename Control>
Control* place(Control* control, const TwipsRect& where) {
    control->setGeometry(placeOf(where));
    return control;
}

void placeWindow(QWidget& window, const TwipsRect& where) {
    const QRect at = placeOf(where);
    // For a window, move places the frame's top-left, while resize sets the inner size;
    // setGeometry would place the inner area instead.
    window.move(at.topLeft());
    window.resize(at.size());
}

// An unreadable working folder sets the error instead of throwing and gives an empty string.
std::string currentFolder() {
    std::error_code error;
    const std::u8string folder = std::filesystem::current_path(error).u8string();
    return std::string(folder.begin(), folder.end());
}

}  // namespace

// The labels and the button are made without a parent and moved into the sunken frame below, so
// their places are in the frame's coordinates.
AboutBox::AboutBox(QWidget* parent)
    : QWidget(parent, kFrame),
      nameLabel(new QLabel(textOf(AboutBoxDesign::nameText))),
      authorLabel(new QLabel(textOf(authorText()))),
      contactLabel(new QLabel(textOf(contactText()))),
      versionLabel(new QLabel(textOf(versionText()))),
      okButton(enterPresses(new QPushButton(textOf(kOk)))) {
    using Design = AboutBoxDesign;
    setWindowTitle(textOf(Design::title));
    setFont(plainFont());
    showFocusFrame(*this);
    paintGrey(*this);
    placeWindow(*this, Design::window);

    auto* frame = place(new QFrame(this), Design::frame);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    for (QWidget* child : {static_cast<QWidget*>(nameLabel), static_cast<QWidget*>(authorLabel),
                           static_cast<QWidget*>(contactLabel), static_cast<QWidget*>(versionLabel),
                           static_cast<QWidget*>(okButton)}) {
        child->setParent(frame);
    }
    place(nameLabel, Design::nameLabel)->setFont(informalFont(kInformalPoints, true));
    place(versionLabel, Design::versionLabel)->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    place(authorLabel, Design::authorLabel)->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    place(contactLabel, Design::contactLabel)->setWordWrap(true);
    place(okButton, Design::okButton);
    // OK only hides the box; showAbout shows the same object again.
    connect(okButton, &QPushButton::clicked, this, &QWidget::hide);
    okButton->setFocus();
}

void AboutBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        hide();
    } else {
        QWidget::keyPressEvent(event);
    }
}

// Members are initialised in declaration order: the widgets come first, so host_ can take
// fileList, and drives_ comes before lists_, which is built from it and the working folder.
MainWindow::MainWindow(std::unique_ptr<DriveSystem> drives)
    : QWidget(nullptr, kFrame),
      driveList(new DriveList(this)),
      folderList(new FolderList(this)),
      filesLabel(new QLabel(textOf(MainWindowDesign::filesText), this)),
      fileList(new FileList(this)),
      aboutButton(enterPresses(new QPushButton(textOf(MainWindowDesign::aboutText), this))),
      closeButton(enterPresses(new QPushButton(textOf(MainWindowDesign::closeText), this))),
      makeMapButton(enterPresses(new QPushButton(textOf(MainWindowDesign::makeMapText), this))),
      footerLabel(new QLabel(this)),
      drives_(std::move(drives)),
      lists_(startLists(*drives_, currentFolder())),
      host_(*fileList, *this) {
    setWindowTitle(textOf(MainWindowDesign::title));
    setFont(plainFont());
    showFocusFrame(*this);
    paintGrey(*this);
    placeWindow(*this, MainWindowDesign::window);
    setMinimumSize(sizeOf(MainWindowDesign::smallest));
    placeControls();
    // The lists are filled before the connections below exist, so filling them calls none of the
    // slots.
    showLists();

    connect(driveList, &DriveList::opening, this, &MainWindow::refreshDrives);
    // showDrives blocks this signal, so refilling the drive list never re-enters driveChosen; only
    // a pick by the user does.
    connect(driveList, &QComboBox::currentIndexChanged, this, &MainWindow::driveChosen);
    connect(folderList, &FolderList::chosen, this, &MainWindow::folderChosen);
    connect(makeMapButton, &QPushButton::clicked, this, &MainWindow::runWrapper);
    connect(fileList, &FileList::chosen, this, &MainWindow::runWrapper);
    connect(closeButton, &QPushButton::clicked, qApp, &QCoreApplication::quit);
    connect(aboutButton, &QPushButton::clicked, this, &MainWindow::showAbout);
}

MainWindow::~MainWindow() = default;

void MainWindow::placeControls() {
    using Design = MainWindowDesign;
    place(driveList, Design::driveList);
    place(folderList, Design::folderList);
    place(filesLabel, Design::filesLabel);
    place(fileList, Design::fileList);
    place(aboutButton, Design::aboutButton);
    place(closeButton, Design::closeButton);
    place(makeMapButton, Design::makeMapButton);
    place(footerLabel, Design::footerLabel);
    footerLabel->setFont(informalFont(kInformalPoints));
    footerLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QPalette red = footerLabel->palette();
    red.setColor(QPalette::WindowText, colourOf(Design::footerColour));
    footerLabel->setPalette(red);

    // Maps each control of the design to its widget; a value outside the switch gives null.
    const auto widget = [this](Design::Control control) -> QWidget* {
        switch (control) {
            case Design::Control::makeMapButton:
                return makeMapButton;
            case Design::Control::driveList:
                return driveList;
            case Design::Control::folderList:
                return folderList;
            case Design::Control::fileList:
                return fileList;
            case Design::Control::closeButton:
                return closeButton;
            case Design::Control::aboutButton:
                return aboutButton;
        }
        return nullptr;
    };
    // Chains neighbouring pairs in the design's order: for A, B, C it sets A to B, then B to C.
    for (std::size_t i = 1; i < Design::tabOrder.size(); ++i)
        setTabOrder(widget(Design::tabOrder[i - 1]), widget(Design::tabOrder[i]));
    widget(Design::tabOrder.front())->setFocus();
}

// The widgets show the lists' state; a folder list entry, a drive or a picture changes it.
void MainWindow::showLists() {
    driveList->showDrives(lists_.drives, lists_.drive);
    folderList->showFolder(lists_.folder);
    fileList->setFolder(lists_.folder);
}

void MainWindow::refreshDrives() {
    // Qualified with ui::, since the member of the same name would otherwise be found and call
    // itself.
    ui::refreshDrives(lists_, *drives_);
    driveList->showDrives(lists_.drives, lists_.drive);
}

int MainWindow::openFolder(const QString& folder) {
    // Unlike folderChosen, the error number goes back to the caller, and the lists are redrawn
    // only on success.
    const int error = ui::openFolder(lists_, *drives_, bytesOf(folder));
    if (error == 0) showLists();
    return error;
}

void MainWindow::folderChosen(const std::string& folder) {
    // A folder that cannot be opened only beeps; the widgets are not redrawn.
    if (ui::openFolder(lists_, *drives_, folder) != 0) {
        QApplication::beep();
        return;
    }
    showLists();
}

void MainWindow::driveChosen() {
    const std::optional<std::string> failure =
        chooseDrive(lists_, *drives_, bytesOf(driveList->currentText()));
    if (failure) messageBox(this, *failure, kDriveErrorTitle, false);
    // Redrawn on failure too, so the widgets show whatever lists_ holds after the attempt.
    showLists();
}

void MainWindow::startOn(const std::string& picture) {
    const Expected<std::string, std::string> name = openPicture(lists_, *drives_, picture);
    showLists();
    // Success needs both an opened picture and a name the file list holds; the Expected holds
    // either that name or a message.
    if (name && fileList->selectName(*name)) return;
    // Queued, so that the box comes over the window, shown by then; started from a file
    // manager, the program has no terminal to say it on.
    const std::string said = name ? noSuchPictureText(picture) : name.error();
    QTimer::singleShot(0, this, [this, said] { messageBox(this, said, kNoPictureTitle, false); });
}

void MainWindow::runWrapper() {
    // The selected name is empty when nothing is selected.
    ui::runWrapper(*this, host_, fileList->folder(), fileList->fileName());
}

void MainWindow::beginRun() {
    // A QPointer: a widget deleted during the run becomes null and is skipped in endRun.
    focus_ = QApplication::focusWidget();
    makeMapButton->setEnabled(false);
    closeButton->setEnabled(false);
    // Constructing the InputBlock installs its filter; the reset in endRun destroys it and removes
    // the filter.
    block_.emplace();
}

void MainWindow::showCompletion(std::string_view text, std::string_view mapName,
                                const std::vector<std::string>& added) {
    host_.showCompletion(text, mapName, added);
}

void MainWindow::endRun() {
    block_.reset();
    makeMapButton->setEnabled(true);
    closeButton->setEnabled(true);
    // The buttons are enabled first, so the focus can return to Make Map or Close if it was there
    // when the run began.
    if (focus_ != nullptr && focus_->isEnabled()) focus_->setFocus();
}

void MainWindow::showAbout() {
    // One box is made on first use and reused; if it is deleted the QPointer turns null and a new
    // one is made.
    if (about_.isNull()) about_ = new AboutBox(this);
    about_->show();
    about_->raise();
    about_->activateWindow();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    // Closing the main window ends the whole program, even with the About box open.
    QCoreApplication::quit();
}

}  // namespace quendral::ui

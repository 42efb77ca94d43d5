/*
 * Implements the run's host with Qt. messagebox shows plain-text boxes whose quoted folder is
 * elided to fit. run() calls makemap on the file selected in the file list. When that finishes,
 * run() either reports a refusal or shows the OK button and the completion text. The
 * ProgressWindow is made under the owner when progress_ is null and reused by every progress call.
 * letpaintsthrough follows each visible change.
 */
#include "ui/window_host.h"

#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <algorithm>

#include "mapbuild/run.h"
#include "platform/paths.h"
#include "ui/input_block.h"
#include "ui/look.h"
#include "ui/path_text.h"

namespace quendral::ui {
namespace {

// Qt's file-name encoding is used in both directions, so paths pass between QString and the core's
// byte strings as the file system names them.
std::string bytes(const QString& text) {
    return QFile::encodeName(text).toStdString();
}

QString text(std::string_view bytes) {
    return QFile::decodeName(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

constexpr int kMessageWidth = 480;
constexpr int kUnbounded = 1 << 20;

}  // namespace

Answer messagebox(QWidget* parent, const QString& text, const QString& title, bool withcancel,
                  const QString& folder) {
    // Qt's message box grows no wider than 500 pixels or half the screen; a longer path would
    // be cut off.
    const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    // The width is capped at 480 pixels or half the available screen, whichever is less. The
    // height is left effectively unbounded, so only the width decides where the text wraps.
    const QSize room(std::min(kMessageWidth, screen->availableGeometry().width() / 2), kUnbounded);
    const QString shown =
        elidefolder(text, folder, QFontMetrics(plainfont()), room, Qt::TextWordWrap);
    QMessageBox box(QMessageBox::NoIcon, title, shown,
                    withcancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok, parent);
    // The tool tip carries the whole text only when eliding changed it.
    if (shown != text) box.setToolTip(text);
    box.setFont(plainfont());
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.setDefaultButton(QMessageBox::Ok);
    // Escape answers Cancel when there is one; otherwise it closes the box as OK.
    box.setEscapeButton(withcancel ? QMessageBox::Cancel : QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok ? Answer::ok : Answer::cancel;
}

void WindowHost::run() {
    const std::string name = bytes(files_.filename());
    // With no file selected the picture path stays empty rather than becoming the bare folder.
    const std::string picture = name.empty() ? name : platform::joinPath(bytes(files_.path()), name);
    const RunOutcome outcome = makemap(*this, picture, RunOptions{});
    if (outcome.refusal) {
        message(outcome.refusal->text, outcome.refusal->title);
        // A run refused before it started never showed the progress window, so it is hidden only
        // in the other cases.
        if (outcome.result != RunResult::notStarted) hideProgress();
    }
    // Only a finished run goes on to the OK button and the completion text.
    if (outcome.result != RunResult::done) return;
    showokbutton();
    setphasetext(outcome.completionText);
    refreshprogress();
}

void WindowHost::message(std::string_view body, std::string_view title) {
    messagebox(&owner_, text(body), text(title), false, files_.path());
}

bool WindowHost::askOkCancel(std::string_view body, std::string_view title) {
    return messagebox(&owner_, text(body), text(title), true, files_.path()) == Answer::ok;
}

ProgressWindow& WindowHost::progress() {
    if (progress_.isNull()) progress_ = new ProgressWindow(&owner_);
    return *progress_;
}

void WindowHost::showProgress() {
    progress().show();
    progress().raise();
    letpaintsthrough();
}

// The completion text quotes the map's path; a deep folder is elided to keep the file name and
// the end of the sentence in view, with the whole text in the tool tip.
void WindowHost::setphasetext(std::string_view phase) {
    QLabel& label = *progress().Label1;
    const QString full = text(phase);
    const int flags = static_cast<int>(label.alignment()) | Qt::TextWordWrap;
    // The label's content size and its own alignment, with word wrap added, decide how much of the
    // folder fits.
    const QString shown =
        elidefolder(full, files_.path(), label.fontMetrics(), label.contentsRect().size(), flags);
    label.setText(shown);
    // Clearing the tip when nothing was elided keeps an earlier phase's full text from lingering.
    label.setToolTip(shown == full ? QString() : full);
}

void WindowHost::showPhase(std::string_view phase) {
    setphasetext(phase);
    refreshprogress();
}

void WindowHost::refreshprogress() {
    progress().repaint();
    letpaintsthrough();
}

void WindowHost::hideProgress() {
    progress().hide();
}

void WindowHost::showokbutton() {
    // The run is over: Enter or Space now closes the window.
    progress().OKbttn->show();
    // The window is activated first so that setFocus gives the keyboard to OK and Enter or Space
    // closes it.
    progress().activateWindow();
    progress().OKbttn->setFocus();
}

void WindowHost::updateprogress(float percent) {
    // Picture1 serves as the bar, drawn by the shared updateprogress.
    ui::updateprogress(*progress().Picture1, percent);
    letpaintsthrough();
}

}  // namespace quendral::ui

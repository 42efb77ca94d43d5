#include "ui/qt/window_host.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <algorithm>

#include "ui/path_text.h"
#include "ui/qt/input_block.h"
#include "ui/qt/look.h"
#include "ui/qt/text_measure.h"
#include "ui/status_text.h"

namespace quendral::ui {
namespace {

constexpr int kMessageWidth = 480;
constexpr int kUnbounded = 1 << 20;

}  // namespace

Answer messageBox(QWidget* parent, std::string_view text, std::string_view title, bool withCancel,
                  std::string_view folder) {
    // Qt's message box grows no wider than 500 pixels or half the screen; a longer path would
    // be cut off.
    const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    const QSize room(std::min(kMessageWidth, screen->availableGeometry().width() / 2), kUnbounded);
    const std::string shown =
        elideFolder(text, folder, measureIn(QFontMetrics(plainFont()), room, Qt::TextWordWrap));
    QMessageBox box(QMessageBox::NoIcon, nameOf(title), nameOf(shown),
                    withCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok, parent);
    if (shown != text) box.setToolTip(nameOf(text));
    box.setFont(plainFont());
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(withCancel ? QMessageBox::Cancel : QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok ? Answer::ok : Answer::cancel;
}

void WindowHost::message(std::string_view body, std::string_view title) {
    messageBox(&owner_, body, title, false, files_.folder());
}

bool WindowHost::askOkCancel(std::string_view body, std::string_view title) {
    return messageBox(&owner_, body, title, true, files_.folder()) == Answer::ok;
}

ProgressWindow& WindowHost::progress() {
    if (progress_.isNull()) progress_ = new ProgressWindow(&owner_);
    return *progress_;
}

void WindowHost::showProgress() {
    // A new run starts with the Status window at its first size, not as tall as the last
    // completion made it.
    progress().setAddedLines({});
    progress().setTextLines(StatusWindowDesign::textLines);
    progress().show();
    progress().raise();
    letPaintsThrough();
}

// The completion text quotes the map's path: it takes the lines the map's name needs, the
// folder elided first, with the whole text in the tool tip whenever anything is cut.
void WindowHost::setPhaseText(std::string_view phase, std::string_view name) {
    QLabel& label = *progress().statusText;
    const StatusText fitted =
        fitStatusText(phase, files_.folder(), name, label.contentsRect().width(),
                      measureIn(label.fontMetrics(), {}, 0).width);
    progress().setTextLines(fitted.lines);
    label.setText(nameOf(fitted.shown));
    label.setToolTip(fitted.cut ? nameOf(phase) : QString());
}

void WindowHost::showPhase(std::string_view phase) {
    setPhaseText(phase);
    refreshProgress();
}

void WindowHost::showCompletion(std::string_view text, std::string_view mapName,
                                const std::vector<std::string>& added) {
    progress().setAddedLines(added);
    showOkButton();
    setPhaseText(text, mapName);
    refreshProgress();
}

void WindowHost::refreshProgress() {
    progress().repaint();
    letPaintsThrough();
}

void WindowHost::hideProgress() {
    progress().hide();
}

void WindowHost::showOkButton() {
    // The run is over: Enter or Space now closes the window.
    progress().okButton->show();
    progress().activateWindow();
    progress().okButton->setFocus();
}

void WindowHost::updateprogress(float percent) {
    ui::updateprogress(*progress().percentBar, percent);
    letPaintsThrough();
}

}  // namespace quendral::ui

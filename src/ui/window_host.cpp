#include "ui/window_host.h"

#include <QFile>
#include <QMessageBox>

#include "ui/input_block.h"
#include "ui/look.h"

namespace quendral::ui {
namespace {

std::string bytes(const QString& text) {
    return QFile::encodeName(text).toStdString();
}

QString text(std::string_view bytes) {
    return QFile::decodeName(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

}  // namespace

Answer messagebox(QWidget* parent, const QString& text, const QString& title, bool withcancel) {
    QMessageBox box(QMessageBox::NoIcon, title, text,
                    withcancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok, parent);
    box.setFont(plainfont());
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(withcancel ? QMessageBox::Cancel : QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok ? Answer::ok : Answer::cancel;
}

std::string WindowHost::folder() const {
    return bytes(files_.path());
}

std::string WindowHost::selectedfile() const {
    return bytes(files_.filename());
}

void WindowHost::message(std::string_view body, std::string_view title) {
    messagebox(&owner_, text(body), text(title), false);
}

bool WindowHost::askokcancel(std::string_view body, std::string_view title) {
    return messagebox(&owner_, text(body), text(title), true) == Answer::ok;
}

ProgressWindow& WindowHost::progress() {
    if (progress_.isNull()) progress_ = new ProgressWindow(&owner_);
    return *progress_;
}

void WindowHost::showprogress() {
    progress().show();
    progress().raise();
    letpaintsthrough();
}

void WindowHost::setphasetext(std::string_view phase) {
    progress().Label1->setText(text(phase));
}

void WindowHost::refreshprogress() {
    progress().repaint();
    letpaintsthrough();
}

void WindowHost::hideprogress() {
    progress().hide();
}

void WindowHost::showokbutton() {
    // The run is over: Enter or Space now closes the window.
    progress().OKbttn->show();
    progress().activateWindow();
    progress().OKbttn->setFocus();
}

void WindowHost::updateprogress(float percent) {
    ui::updateprogress(*progress().Picture1, percent);
    letpaintsthrough();
}

}  // namespace quendral::ui

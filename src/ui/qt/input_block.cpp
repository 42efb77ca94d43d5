/*
 * Drops user input across the whole application while an InputBlock lives: its constructor
 * installs it as an event filter on the application and its destructor removes it. While a modal
 * widget is active, nothing is filtered.
 */
#include "ui/qt/input_block.h"

#include <QApplication>
#include <QEvent>

namespace quendral::ui {
namespace {

bool isUserInput(const QEvent& event) {
    switch (event.type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
            return true;
        case QEvent::Close:
            // Only a close request from the window system is dropped; a close made by the
            // program's own code is not spontaneous and passes.
            return event.spontaneous();
        default:
            return false;
    }
}

}  // namespace

InputBlock::InputBlock() {
    qApp->installEventFilter(this);
}

InputBlock::~InputBlock() {
    qApp->removeEventFilter(this);
}

bool InputBlock::eventFilter(QObject* /*watched*/, QEvent* event) {
    // A modal message box of the run takes input for itself; Qt keeps it from the rest.
    if (QApplication::activeModalWidget() != nullptr) return false;
    return isUserInput(*event);
}

// This processes every pending event, input included; while an InputBlock exists the filter drops
// the input.
void letPaintsThrough() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace quendral::ui

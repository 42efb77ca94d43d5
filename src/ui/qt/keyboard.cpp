#include "ui/qt/keyboard.h"

#include <QEvent>
#include <QPushButton>

namespace quendral::ui {
namespace {

// Styles draw the focus frame only once the focus has moved by keyboard, and Qt forgets that
// whenever the window is activated; so the window is marked again after each activation.
class FocusFrame : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate) {
            auto* window = static_cast<QWidget*>(watched);
            // Queued, so that it comes after the focus that activation hands out.
            QMetaObject::invokeMethod(
                window,
                [window] {
                    window->setAttribute(Qt::WA_KeyboardFocusChange);
                    window->update();
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};

}  // namespace

QPushButton* enterPresses(QPushButton* button) {
    // An auto-default button takes Enter and Return when it has the focus.
    button->setAutoDefault(true);
    return button;
}

void showFocusFrame(QWidget& window) {
    window.installEventFilter(new FocusFrame(&window));
}

}  // namespace quendral::ui

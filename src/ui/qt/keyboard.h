#pragma once

class QPushButton;
class QWidget;

// What the keyboard does in the tool's windows, beyond Qt's defaults for plain widgets.
namespace quendral::ui {

// A button that Enter presses as Space does when it has the focus; Qt does this by itself
// only inside dialogs.
QPushButton* enterPresses(QPushButton* button);

// The window draws the focus frame from the start, not only after the first Tab.
void showFocusFrame(QWidget& window);

}  // namespace quendral::ui

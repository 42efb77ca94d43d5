#pragma once

#include <QObject>

// While a run lasts the tool's windows take no input: clicks, keys and close requests are
// dropped, except in a message box the run shows. Paint and window-system events still pass,
// so the progress window can reach the screen.
namespace quendral::ui {

class InputBlock : public QObject {
  public:
    InputBlock();
    ~InputBlock() override;
    InputBlock(const InputBlock&) = delete;
    InputBlock& operator=(const InputBlock&) = delete;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Lets pending paint and window-system events through at once.
void letPaintsThrough();

}  // namespace quendral::ui

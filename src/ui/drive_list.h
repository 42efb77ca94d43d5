#pragma once

#include <QComboBox>

#include "ui/drives.h"

// The drive list. It reads the drives anew each time it opens, so that a medium mounted after
// the start is offered; the current drive stays current, and no change is announced.
namespace quendral::ui {

class DriveList : public QComboBox {
    Q_OBJECT

  public:
    DriveList(const DriveSystem& drives, QWidget* parent = nullptr);

    // The drives as they are now, and the current one even if it is gone.
    void refill();
    void showPopup() override;

  private:
    const DriveSystem& drives_;
};

}  // namespace quendral::ui

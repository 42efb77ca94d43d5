#pragma once

#include <QComboBox>
#include <string>
#include <vector>

// The drive list. Before it opens it asks for the drives anew, so that a medium mounted after
// the start is offered.
namespace quendral::ui {

class DriveList : public QComboBox {
    Q_OBJECT

  public:
    using QComboBox::QComboBox;

    // Shows the drives with one current, announcing no change.
    void showDrives(const std::vector<std::string>& drives, const std::string& current);
    void showPopup() override;

  signals:
    void opening();
};

}  // namespace quendral::ui

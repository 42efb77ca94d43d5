#include "ui/drive_list.h"

#include <QSignalBlocker>

namespace quendral::ui {

DriveList::DriveList(const DriveSystem& drives, QWidget* parent)
    : QComboBox(parent), drives_(drives) {}

void DriveList::refill() {
    const QSignalBlocker quiet(this);
    const QString current = currentText();
    QStringList names = drives_.drives();
    // A vanished current drive stays listed until another is chosen: the lists keep in step.
    if (!current.isEmpty() && !names.contains(current)) names.append(current);
    clear();
    addItems(names);
    setCurrentText(current);
}

void DriveList::showPopup() {
    refill();
    QComboBox::showPopup();
}

}  // namespace quendral::ui

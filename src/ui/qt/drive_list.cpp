/*
 * A drive combo box that is refilled quietly from a list of drive names and signals before its
 * popup opens, so a connected slot can refill it first.
 */
#include "ui/qt/drive_list.h"

#include <QSignalBlocker>

#include "ui/qt/places.h"

namespace quendral::ui {

void DriveList::showDrives(const std::vector<std::string>& drives, const std::string& current) {
    const QSignalBlocker quiet(this);
    QStringList names;
    for (const std::string& drive : drives)
        names << nameOf(drive);
    QStringList shown;
    for (int i = 0; i < count(); ++i)
        shown << itemText(i);
    // Items are rebuilt only when the names differ; otherwise only the current item moves.
    if (names != shown) {
        clear();
        addItems(names);
    }
    setCurrentText(nameOf(current));
}

void DriveList::showPopup() {
    emit opening();
    QComboBox::showPopup();
}

}  // namespace quendral::ui

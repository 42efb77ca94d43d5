/*
 * Fills a list with the entries folderEntries gives for a folder, each with an open or closed
 * folder icon and its path kept as bytes in the item's user data, and emits chosen with those
 * bytes when an entry is activated.
 */
#include "ui/qt/folder_list.h"

#include <QStyle>

#include "ui/folder_entries.h"
#include "ui/qt/places.h"

namespace quendral::ui {

FolderList::FolderList(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The path comes from the user data, not the shown text, so the system's bytes reach the slot
    // unchanged by decoding.
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        emit chosen(item->data(Qt::UserRole).toByteArray().toStdString());
    });
}

void FolderList::showFolder(const std::string& folder) {
    path_ = nameOf(folder);
    clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    const std::vector<FolderEntry> entries = folderEntries(folder);
    for (const FolderEntry& entry : entries) {
        auto* item = new QListWidgetItem(entry.open ? open : closed, nameOf(entry.text));
        item->setData(Qt::UserRole, QByteArray::fromStdString(entry.path));
        addItem(item);
    }
    setCurrentRow(static_cast<int>(openRow(entries)));
}

}  // namespace quendral::ui

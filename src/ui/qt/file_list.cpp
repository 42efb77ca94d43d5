#include "ui/qt/file_list.h"

#include <QKeyEvent>

#include "ui/folder_entries.h"
#include "ui/qt/places.h"

namespace quendral::ui {

FileList::FileList(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemDoubleClicked, this, &FileList::chosen);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &FileList::refresh);
}

void FileList::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && currentItem() != nullptr) {
        emit chosen();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void FileList::setFolder(const std::string& folder) {
    if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
    folder_ = folder;
    path_ = nameOf(folder);
    clear();
    refresh();
    watcher_.addPath(path_);
}

// Lists the folder's pictures anew when they differ from those shown, keeping the selection.
void FileList::refresh() {
    QStringList names;
    for (const std::string& name : pictureNames(folder_))
        names << nameOf(name);
    QStringList shown;
    for (int i = 0; i < count(); ++i)
        shown << item(i)->text();
    if (names == shown) return;
    const QString selected = fileName();
    clear();
    addItems(names);
    if (const auto found = findItems(selected, Qt::MatchExactly); !found.isEmpty())
        setCurrentItem(found.first());
}

QString FileList::fileName() const {
    const auto selected = selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

}  // namespace quendral::ui

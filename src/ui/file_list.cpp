/*
 * Lists one folder's .bmp files and follows the folder with a QFileSystemWatcher. setpath swaps
 * the watched folder and fills the list, and each change to the folder reruns refresh. refresh
 * rebuilds only when the names differ and keeps the selected name. Enter or a double-click emits
 * chosen.
 */
#include "ui/file_list.h"

#include <QDir>
#include <QKeyEvent>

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

void FileList::setpath(const QString& folder) {
    if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
    path_ = folder;
    // Clearing first drops the old folder's names and selection, so refresh lists the new folder
    // with none selected.
    clear();
    refresh();
    watcher_.addPath(folder);
}

// Lists the folder's pictures anew when they differ from those shown, keeping the selection.
void FileList::refresh() {
    // Name filters match without regard to case, so "ISLE.BMP" is listed too.
    const QDir dir(path_, QStringLiteral("*.bmp"), QDir::Name | QDir::IgnoreCase, QDir::Files);
    const QStringList names = dir.entryList();
    QStringList shown;
    for (int i = 0; i < count(); ++i)
        shown << item(i)->text();
    // Unchanged names leave the list as it is, keeping both the selection and the scroll position.
    if (names == shown) return;
    const QString selected = filename();
    clear();
    addItems(names);
    if (const auto found = findItems(selected, Qt::MatchExactly); !found.isEmpty())
        setCurrentItem(found.first());
}

QString FileList::filename() const {
    const auto selected = selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

}  // namespace quendral::ui

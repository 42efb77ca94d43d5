#include "ui/qt/file_list.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

#include "ui/folder_entries.h"
#include "ui/qt/places.h"
#include "ui/shown_name.h"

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

// The style frames the current item of a focused list; a list without pictures has none, so it
// is framed where its first line would be, as a system list box does.
void FileList::paintEvent(QPaintEvent* event) {
    QListWidget::paintEvent(event);
    if (!hasFocus() || currentItem() != nullptr) return;
    QPainter painter(viewport());
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    frame.rect = QRect(0, 0, viewport()->width(), fontMetrics().height() + 2);
    frame.backgroundColor = palette().color(QPalette::Base);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
}

void FileList::setFolder(const std::string& folder) {
    if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
    folder_ = folder;
    path_ = nameOf(folder);
    clear();
    refresh();
    watcher_.addPath(path_);
}

// Lists the folder's pictures anew when they differ from those listed, keeping the selection.
// Each item keeps its name as the system's bytes, which the run gets; its text only shows them.
void FileList::refresh() {
    const std::vector<std::string> names = pictureNames(folder_);
    std::vector<std::string> listed;
    for (int i = 0; i < count(); ++i)
        listed.push_back(bytesIn(*item(i)));
    if (names == listed) return;
    const std::string selected = fileName();
    clear();
    for (const std::string& name : names) {
        auto* entry = new QListWidgetItem(QString::fromStdString(shownName(name)), this);
        entry->setData(Qt::UserRole, QByteArray(name.data(), static_cast<qsizetype>(name.size())));
        if (name == selected) setCurrentItem(entry);
    }
}

std::string FileList::bytesIn(const QListWidgetItem& entry) {
    return entry.data(Qt::UserRole).toByteArray().toStdString();
}

std::string FileList::fileName() const {
    const auto selected = selectedItems();
    return selected.isEmpty() ? std::string() : bytesIn(*selected.first());
}

bool FileList::selectName(const std::string& name) {
    for (int i = 0; i < count(); ++i) {
        if (bytesIn(*item(i)) == name) {
            setCurrentItem(item(i));
            return true;
        }
    }
    setCurrentItem(nullptr);
    clearSelection();
    return false;
}

}  // namespace quendral::ui

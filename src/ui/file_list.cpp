#include "ui/file_list.h"

#include <QDir>
#include <QKeyEvent>

namespace quendral::ui {

FileList::FileList(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemDoubleClicked, this, &FileList::chosen);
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
    path_ = folder;
    clear();
    // Name filters match without regard to case, so "ISLE.BMP" is listed too.
    const QDir dir(folder, QStringLiteral("*.bmp"), QDir::Name | QDir::IgnoreCase, QDir::Files);
    addItems(dir.entryList());
}

QString FileList::filename() const {
    const auto selected = selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

}  // namespace quendral::ui

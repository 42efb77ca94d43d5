#include "ui/file_list.h"

#include <QDir>

namespace quendral::ui {

FileList::FileList(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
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

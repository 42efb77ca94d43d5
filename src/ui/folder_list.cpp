/*
 * Shows a folder as an indented list: each folder from the root down to the current one, then the
 * folders inside it one level deeper. Each item carries its full path. Activating an item calls
 * setpath with that path. setpath asks the drive system first, and only on success stores the
 * path, refills the list and emits pathchanged.
 */
#include "ui/folder_list.h"

#include <QApplication>
#include <QDir>
#include <QStyle>

namespace quendral::ui {
namespace {

constexpr int kIndent = 2;  // blanks per level

QListWidgetItem* entry(const QString& name, const QString& path, int level, const QIcon& icon) {
    // The indent is level times kIndent blanks; the full path goes in Qt::UserRole, so the shown
    // text is never read back as a path.
    auto* item = new QListWidgetItem(icon, QString(level * kIndent, QLatin1Char(' ')) + name);
    item->setData(Qt::UserRole, path);
    return item;
}

}  // namespace

FolderList::FolderList(const DriveSystem& drives, QWidget* parent)
    : QListWidget(parent), drives_(drives) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        if (setpath(item->data(Qt::UserRole).toString()) != 0) QApplication::beep();
    });
}

int FolderList::setpath(const QString& folder) {
    const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
    if (const int error = drives_.openfolder(clean); error != 0) return error;
    path_ = clean;
    fill();
    emit pathchanged(path_);
    return 0;
}

void FolderList::fill() {
    clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    QStringList chain;
    // cdUp fails at the root and ends the walk; prepending leaves the chain root first, e.g. "/",
    // "/home", "/home/ann".
    for (QDir dir(path_);;) {
        chain.prepend(dir.absolutePath());
        if (!dir.cdUp()) break;
    }
    int level = 0;
    for (const QString& folder : chain) {
        // The root's dirName is empty, so "/" is shown as itself.
        const QString name = folder == QLatin1String("/") ? folder : QDir(folder).dirName();
        addItem(entry(name, folder, level++, open));
    }
    // level now equals the chain's length, so for /home/ann the folders below sit at level 3, six
    // blanks in.
    setCurrentRow(count() - 1);
    const QDir here(path_);
    const auto names =
        here.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names)
        addItem(entry(name, here.filePath(name), level, closed));
}

}  // namespace quendral::ui

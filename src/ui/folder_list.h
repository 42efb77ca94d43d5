#pragma once

#include <QListWidget>

#include "ui/drives.h"

// The folder list: the chain of folders down to its path, open, then the folders inside it.
// Double-clicking an entry moves there.
namespace quendral::ui {

class FolderList : public QListWidget {
    Q_OBJECT

  public:
    FolderList(const DriveSystem& drives, QWidget* parent = nullptr);

    const QString& path() const { return path_; }
    // Moves to the folder and tells whoever listens; 0, or the system's error number when the
    // folder cannot be read (the list then stays where it was).
    int setpath(const QString& folder);

  signals:
    void pathchanged(const QString& path);

  private:
    void fill();

    const DriveSystem& drives_;
    QString path_;
};

}  // namespace quendral::ui

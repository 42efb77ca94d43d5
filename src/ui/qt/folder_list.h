#pragma once

#include <QListWidget>
#include <string>

// The folder list: the chain of folders down to its folder, open, then the folders inside it.
// Double-clicking an entry asks to move there.
namespace quendral::ui {

class FolderList : public QListWidget {
    Q_OBJECT

  public:
    explicit FolderList(QWidget* parent = nullptr);

    const QString& path() const { return path_; }
    void showFolder(const std::string& folder);

  signals:
    void chosen(const std::string& folder);

  private:
    QString path_;
};

}  // namespace quendral::ui

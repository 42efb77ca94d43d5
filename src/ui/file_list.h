#pragma once

#include <QFileSystemWatcher>
#include <QListWidget>

// The file list: the pictures ("*.bmp" in any case) of one folder; one can be selected. It
// follows the folder's contents as they change.
namespace quendral::ui {

class FileList : public QListWidget {
    Q_OBJECT

  public:
    explicit FileList(QWidget* parent = nullptr);

    const QString& path() const { return path_; }
    void setpath(const QString& folder);
    // The selected name without its folder; empty when none is selected.
    QString filename() const;

  signals:
    // A name was double-clicked, or Enter was pressed on the current name.
    void chosen();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void refresh();

    QString path_;
    QFileSystemWatcher watcher_;
};

}  // namespace quendral::ui

#pragma once

#include <QFileSystemWatcher>
#include <QListWidget>
#include <string>

// The file list: the pictures of one folder; one can be selected. It follows the folder's
// contents as they change.
namespace quendral::ui {

class FileList : public QListWidget {
    Q_OBJECT

  public:
    explicit FileList(QWidget* parent = nullptr);

    const QString& path() const { return path_; }
    const std::string& folder() const { return folder_; }
    void setFolder(const std::string& folder);
    // The selected name without its folder, as the system's bytes; empty when none is selected.
    std::string fileName() const;
    // Selects the name with exactly these bytes; false, with nothing selected, when none has.
    bool selectName(const std::string& name);

  signals:
    // A name was double-clicked, or Enter was pressed on the current name.
    void chosen();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void refresh();
    static std::string bytesIn(const QListWidgetItem& entry);

    std::string folder_;
    QString path_;
    QFileSystemWatcher watcher_;
};

}  // namespace quendral::ui

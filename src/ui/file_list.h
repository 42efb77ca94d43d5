#pragma once

#include <QListWidget>

// The file list: the pictures ("*.bmp" in any case) of one folder; one can be selected.
namespace quendral::ui {

class FileList : public QListWidget {
  public:
    explicit FileList(QWidget* parent = nullptr);

    const QString& path() const { return path_; }
    void setpath(const QString& folder);
    // The selected name without its folder; empty when none is selected.
    QString filename() const;

  private:
    QString path_;
};

}  // namespace quendral::ui

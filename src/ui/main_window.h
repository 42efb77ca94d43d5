#pragma once

#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <memory>

#include <string>

#include "ui/drive_list.h"
#include "ui/drives.h"
#include "ui/file_list.h"
#include "ui/folder_list.h"
#include "ui/window_host.h"

// The main window: the drive, folder and file lists, the buttons that start a run, end the
// program and show the About box, and the run state that lives as long as the window.
namespace quendral::ui {

// A small window of fixed texts; OK hides it.
class AboutBox : public QWidget {
    Q_OBJECT

  public:
    explicit AboutBox(QWidget* parent = nullptr);

    QLabel* const Label1;
    QLabel* const Label2;
    QLabel* const Label3;
    QLabel* const Label4;
    QPushButton* const OKbttn2;

  protected:
    // Esc closes the box, as OK does.
    void keyPressEvent(QKeyEvent* event) override;
};

class MainWindow : public QWidget {
    Q_OBJECT

  public:
    explicit MainWindow(std::unique_ptr<DriveSystem> drives = std::make_unique<LocalDrives>());
    ~MainWindow() override;

    DriveList* const Drive1;
    FolderList* const Dir1;
    QLabel* const Label2;
    FileList* const File1;
    QPushButton* const Command3;
    QPushButton* const Command2;
    QPushButton* const Command1;
    QLabel* const Label1;

    // The drive the program started on, to which a drive that cannot be read falls back.
    const std::string& lastDrive() const { return lastDrive_; }
    WindowHost& host() { return host_; }
    // The About box, or null before "About" was first clicked.
    AboutBox* aboutbox() const { return about_; }

    // Shows the picture's folder with the picture selected; false when the folder cannot be
    // read or holds no such picture.
    bool showpicture(const QString& path);

    // Makes one map from the file list's pick, with the buttons disabled while it lasts.
    void runwrapper();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void placecontrols();
    void filldrives();
    QString driveof(const QString& folder) const;
    void folderchanged(const QString& path);
    // Points the folder list at the drive's remembered folder, or at its root; 0 or the error.
    int opendrive(const QString& drive);
    void drivechanged();
    void showdrivefailure(int error);
    void showabout();

    std::unique_ptr<DriveSystem> drives_;
    std::string lastDrive_;
    WindowHost host_;
    QPointer<AboutBox> about_;
    QHash<QString, QString> drivefolders_;  // each drive's current folder
};

// "Error # <n>.  Please report it to <address>  ."
QString numberederror(int error);

}  // namespace quendral::ui

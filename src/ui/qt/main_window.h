#pragma once

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <memory>
#include <optional>

#include <string>
#include <string_view>

#include "ui/drives.h"
#include "ui/lists.h"
#include "ui/qt/drive_list.h"
#include "ui/qt/file_list.h"
#include "ui/qt/folder_list.h"
#include "ui/qt/input_block.h"
#include "ui/qt/window_host.h"
#include "ui/run_wrapper.h"

// The main window: the drive, folder and file lists, the buttons that start a run, end the
// program and show the About box, and the run state that lives as long as the window.
namespace quendral::ui {

// A small window of fixed texts; OK hides it.
class AboutBox : public QWidget {
    Q_OBJECT

  public:
    explicit AboutBox(QWidget* parent = nullptr);

    QLabel* const nameLabel;
    QLabel* const authorLabel;
    QLabel* const contactLabel;
    QLabel* const versionLabel;
    QPushButton* const okButton;

  protected:
    // Esc closes the box, as OK does.
    void keyPressEvent(QKeyEvent* event) override;
};

class MainWindow : public QWidget, private RunWindow {
    Q_OBJECT

  public:
    explicit MainWindow(std::unique_ptr<DriveSystem> drives = std::make_unique<LocalDrives>());
    ~MainWindow() override;

    DriveList* const driveList;
    FolderList* const folderList;
    QLabel* const filesLabel;
    FileList* const fileList;
    QPushButton* const aboutButton;
    QPushButton* const closeButton;
    QPushButton* const makeMapButton;
    QLabel* const footerLabel;

    WindowHost& host() { return host_; }
    // The About box, or null before "About" was first clicked.
    AboutBox* aboutBox() const { return about_; }

    // Opens on the picture the program was started with, named by the system's bytes: its
    // folder, with the picture selected. When the folder cannot be read or holds no such
    // picture, nothing is selected, and a message box says so once the window's events run.
    void startOn(const std::string& picture);
    // Moves the lists to the folder, as choosing it in the folder list does; 0, or the
    // system's error number when it cannot be read.
    int openFolder(const QString& folder);
    // Reads the drives anew, as opening the drive list does.
    void refreshDrives();

    // Makes one map from the file list's pick, with the buttons disabled while it lasts.
    void runWrapper();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void placeControls();
    void showLists();
    void driveChosen();
    void folderChosen(const std::string& folder);
    void beginRun() override;
    void endRun() override;
    void showCompletion(std::string_view text, std::string_view mapName,
                        const std::vector<std::string>& added) override;
    void showAbout();

    std::unique_ptr<DriveSystem> drives_;
    Lists lists_;
    WindowHost host_;
    QPointer<AboutBox> about_;
    QPointer<QWidget> focus_;  // where the focus was when the run began
    std::optional<InputBlock> block_;
};

}  // namespace quendral::ui

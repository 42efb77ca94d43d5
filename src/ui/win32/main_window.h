#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/drives.h"
#include "ui/lists.h"
#include "ui/run_wrapper.h"
#include "ui/win32/about_box.h"
#include "ui/win32/window_host.h"

// The main window: the drive, folder and file lists, the buttons that start a run, end the
// program and show the About box, and the run state that lives as long as the window.
namespace quendral::ui::win32 {

class MainWindow : private RunWindow {
  public:
    explicit MainWindow(std::unique_ptr<DriveSystem> drives = std::make_unique<LocalDrives>());
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    HWND window() const { return window_; }
    // Opens on the picture the program was started with: its folder, with the entry of exactly
    // that name selected. When the folder cannot be read or holds no such picture, nothing is
    // selected, and a message box says so once the window's messages run.
    void startOn(const std::string& picture);
    // Whether a key message belongs to one of the program's windows and was handled there: the
    // keyboard order, Enter and Esc.
    bool keyboardMessage(MSG& message);

  private:
    template <typename Window>
    friend LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void createControls();
    void layout(int dpi);
    void showLists();
    void showDrives();
    void showFiles();
    void command(int control, int notification);
    void enterPressed();
    void driveChosen();
    void folderChosen();
    void runWrapper();
    void showAbout();
    void beginRun() override;
    void endRun() override;
    void showCompletion(std::string_view text, std::string_view mapName,
                        const std::vector<std::string>& added) override;

    std::unique_ptr<DriveSystem> drives_;
    Lists lists_;
    std::string fileFolder_;  // the folder whose pictures the file list shows
    HWND window_ = nullptr;
    HWND driveList_ = nullptr;
    HWND folderList_ = nullptr;
    HWND filesLabel_ = nullptr;
    HWND fileList_ = nullptr;
    HWND aboutButton_ = nullptr;
    HWND closeButton_ = nullptr;
    HWND makeMapButton_ = nullptr;
    HWND footerLabel_ = nullptr;
    HFONT plain_ = nullptr;
    HFONT informal_ = nullptr;
    std::unique_ptr<WindowHost> host_;
    std::unique_ptr<AboutBox> about_;
    HWND focus_ = nullptr;      // where the focus was when the run began
    HWND lastFocus_ = nullptr;  // where the focus was when the window was last active
    bool running_ = false;
    std::string startMessage_;  // what startOn could not select, said when the messages run
};

}  // namespace quendral::ui::win32

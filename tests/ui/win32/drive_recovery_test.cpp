/*
 * Checks that choosing an unreadable drive in the main window's drive list shows one error box and
 * puts the list back on the drive it showed at start. FailingDrives adds Q: and R: to the
 * machine's drives; opening their folders fails with ERROR_NOT_READY and ERROR_ACCESS_DENIED.
 * BoxAnswerer's thread, alive from construction to destruction, records and dismisses each visible
 * "Error" dialog. This lets the modal box opened inside choose's SendMessageW close, so the test
 * goes on.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/wide_names.h"
#include "ui/lists.h"
#include "ui/win32/main_window.h"
#include "ui/win32/volume_names.h"

namespace quendral::ui::win32 {
namespace {

// The machine's drives and two that fail: Q: has no medium, R: refuses access.
class FailingDrives : public DriveSystem {
  public:
    std::vector<std::string> drives() const override {
        std::vector<std::string> roots = local_.drives();
        roots.push_back("Q:\\");
        roots.push_back("R:\\");
        return roots;
    }
    // Matched by drive prefix, so every folder on Q: or R: fails; all other folders go to the real
    // drives.
    int openFolder(const std::string& folder) const override {
        if (folder.starts_with("Q:")) return ERROR_NOT_READY;
        if (folder.starts_with("R:")) return ERROR_ACCESS_DENIED;
        return local_.openFolder(folder);
    }

  private:
    LocalDrives local_;
};

// Answers each "Error" box with OK, keeping its text.
class BoxAnswerer {
  public:
    // thread_ is declared last, so it starts only once stop_, mutex_ and texts_ exist.
    BoxAnswerer() : thread_([this] { answer(); }) {}
    ~BoxAnswerer() {
        // Set before the join so the polling loops end.
        stop_ = true;
        thread_.join();
    }
    std::vector<std::string> texts() {
        const std::lock_guard lock(mutex_);
        return texts_;
    }

  private:
    void answer() {
        while (!stop_) {
            const HWND box = FindWindowW(L"#32770", L"Error");
            if (box != nullptr && IsWindowVisible(box)) {
                wchar_t text[512] = {};
                // A message box keeps its text in the static control with ID 0xFFFF.
                GetDlgItemTextW(box, 0xFFFF, text, 512);
                {
                    const std::lock_guard lock(mutex_);
                    texts_.push_back(platform::narrow(text));
                }
                PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                             reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
                // Waits for this box to be destroyed, so the same box is not recorded twice.
                while (IsWindow(box) && !stop_)
                    Sleep(10);
            }
            Sleep(10);
        }
    }

    std::atomic<bool> stop_ = false;
    std::mutex mutex_;
    std::vector<std::string> texts_;
    std::thread thread_;
};

std::string currentDriveText(HWND list) {
    const auto row = SendMessageW(list, CB_GETCURSEL, 0, 0);
    wchar_t text[256] = {};
    // With no selection CB_GETCURSEL gives a negative value, and the empty text is returned.
    if (row >= 0)
        SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
    return platform::narrow(text);
}

// Chooses the drive in the list as a user would, and waits for what follows.
void choose(HWND main, HWND list, const std::string& drive) {
    const std::wstring text = platform::widen(driveText(drive));
    const auto row = SendMessageW(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                  reinterpret_cast<LPARAM>(text.c_str()));
    ASSERT_GE(row, 0) << drive << " is listed";
    SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
    // CB_SETCURSEL raises no CBN_SELCHANGE, so the notification a user's choice would bring is
    // sent by hand.
    SendMessageW(main, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
}

// A drive that cannot be read: its message, then the lists are back on the start drive, not on
// the drive shown before it; another error gives the numbered message.
TEST(DriveRecovery, AFailingDriveSendsTheListsBackToTheStartDrive) {
    MainWindow window(std::make_unique<FailingDrives>());
    const HWND list = FindWindowExW(window.window(), nullptr, L"ComboBox", nullptr);
    ASSERT_NE(window.window(), nullptr);
    ASSERT_NE(list, nullptr) << GetLastError();
    const std::string start = currentDriveText(list);
    ASSERT_FALSE(start.empty());
    BoxAnswerer answerer;

    choose(window.window(), list, "C:\\");
    EXPECT_EQ(currentDriveText(list), driveText("C:\\"));
    choose(window.window(), list, "Q:\\");
    // After C: was shown, the failing Q: brings back the start drive, not C:.
    EXPECT_EQ(currentDriveText(list), start);
    choose(window.window(), list, "R:\\");
    EXPECT_EQ(currentDriveText(list), start);

    // Q: gives the empty-drive message; R: gives the numbered error for its code.
    const std::vector<std::string> expected{std::string(kDriveEmpty),
                                            numberedError(ERROR_ACCESS_DENIED)};
    EXPECT_EQ(answerer.texts(), expected);
}

}  // namespace
}  // namespace quendral::ui::win32

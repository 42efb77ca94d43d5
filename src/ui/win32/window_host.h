#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "mapbuild/host.h"
#include "mapbuild/random_source.h"
#include "ui/win32/status_window.h"

// Drives a run from the windows: message boxes, the Status window and the random source.
namespace quendral::ui::win32 {

class WindowHost : public Host {
  public:
    // The Status window is made on first use, owned by `owner`; `folder` is the file list's
    // folder, which the Status window's texts may quote.
    WindowHost(HWND owner, const std::string& folder) : owner_(owner), folder_(folder) {}

    // The Status window, or null before the first run has shown it.
    StatusWindow* statusWindow() const { return status_.get(); }
    // The run made its map: the Status window shows `text` and its OK button takes the focus.
    void showCompletion(std::string_view text, std::string_view mapName,
                        const std::vector<std::string>& added);

    void message(std::string_view text, std::string_view title) override;
    bool askOkCancel(std::string_view text, std::string_view title) override;
    void showProgress() override;
    void showPhase(std::string_view text) override;
    void hideProgress() override;
    void updateprogress(float percent) override;
    std::uint32_t random() override { return random_.next(); }
    void randoms(std::span<std::uint32_t> numbers) override { random_.fill(numbers); }

  private:
    StatusWindow& status();

    HWND owner_;
    const std::string& folder_;
    std::unique_ptr<StatusWindow> status_;
    RandomSource random_;
};

// A message box of the run's with the text and title and no icon, modal for every window of the
// program; OK alone, or OK (the default) and Cancel. True for OK.
bool messageBox(HWND owner, std::string_view text, std::string_view title, bool withCancel);

// Lets the windows repaint while a run holds the thread; the user's clicks and keys meanwhile
// are dropped, as no window takes input during a run.
void letPaintsThrough();

}  // namespace quendral::ui::win32

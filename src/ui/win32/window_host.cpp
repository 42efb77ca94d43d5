/*
 * Implements the run's host for the Win32 windows. Message boxes go straight to messageBox. Every
 * progress call reaches one StatusWindow that status() makes on first use. Between steps,
 * letPaintsThrough drains the queue so the Status window repaints while the thread is busy. A run
 * starts with showProgress, which resets the window, and ends with showCompletion or hideProgress.
 */
#include "ui/win32/window_host.h"

#include "ui/win32/look.h"
#include "ui/win32/percent_bar.h"

namespace quendral::ui::win32 {

bool messageBox(HWND owner, std::string_view text, std::string_view title, bool withCancel) {
    const UINT buttons = withCancel ? MB_OKCANCEL | MB_DEFBUTTON1 : MB_OK;
    return MessageBoxW(owner, wideOf(text).c_str(), wideOf(title).c_str(),
                       buttons | MB_TASKMODAL | MB_SETFOREGROUND) == IDOK;
}

void letPaintsThrough() {
    MSG message;
    // PM_REMOVE takes each message off the queue, so skipped clicks and keys are gone for good
    // rather than delivered after the run.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        const bool input =
            (message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST) ||
            (message.message >= WM_MOUSEFIRST && message.message <= WM_MOUSELAST) ||
            (message.message >= WM_NCMOUSEMOVE && message.message <= WM_NCXBUTTONDBLCLK);
        // WM_QUIT is checked before the input filter and posted again, so the program's own
        // message loop still sees it and ends.
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        if (input) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

StatusWindow& WindowHost::status() {
    // Only the first call creates the window; every later call returns the same one.
    if (!status_) status_ = std::make_unique<StatusWindow>(owner_);
    return *status_;
}

void WindowHost::message(std::string_view text, std::string_view title) {
    messageBox(owner_, text, title, false);
}

bool WindowHost::askOkCancel(std::string_view text, std::string_view title) {
    return messageBox(owner_, text, title, true);
}

void WindowHost::showProgress() {
    // A new run starts with the Status window at its first size, not as tall as the last
    // completion made it.
    status().setAddedLines({});
    status().setText({}, folder_);
    status().show();
    letPaintsThrough();
}

void WindowHost::showPhase(std::string_view text) {
    status().setText(text, folder_);
    status().refresh();
    letPaintsThrough();
}

void WindowHost::showCompletion(std::string_view text, std::string_view mapName,
                                const std::vector<std::string>& added) {
    status().setAddedLines(added);
    status().showOkButton();
    // Passing the map name lets setText shorten its middle when the text would need more than the
    // most lines.
    status().setText(text, folder_, mapName);
    status().refresh();
}

void WindowHost::hideProgress() {
    status().hide();
}

// The bar control's handle comes from the Status window, so the first update also creates that
// window if no run has shown it.
void WindowHost::updateprogress(float percent) {
    win32::updateprogress(status().bar(), percent);
    letPaintsThrough();
}

}  // namespace quendral::ui::win32

#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

// The Status window: the bar, the phase text under it and the OK button that a finished run
// shows. It is made on first use and lives as long as the program.
namespace quendral::ui::win32 {

class StatusWindow {
  public:
    explicit StatusWindow(HWND owner);
    ~StatusWindow();
    StatusWindow(const StatusWindow&) = delete;
    StatusWindow& operator=(const StatusWindow&) = delete;

    HWND window() const { return window_; }
    HWND bar() const { return bar_; }
    HWND okButton() const { return ok_; }

    void show();
    void hide();
    // The phase text, in the lines it needs: where it quotes `folder` and would not fit, the
    // folder is elided, then past the most lines the middle of `name` (the file name after it),
    // and the whole text goes into the tool tip. The window grows down for the lines.
    void setText(std::string_view text, std::string_view folder, std::string_view name = {});
    // The run made its map: OK shows and takes the focus, so that Enter or Space closes.
    void showOkButton();
    // Lines under the completion text: the window grows down to hold them whole, and OK moves
    // down with them; with none, both are back at their first size and place. The window grows
    // no taller than its screen's working area less StatusWindowDesign::screenMargin, and moves
    // up as far as it must to show whole: past that the lines scroll.
    void setAddedLines(const std::vector<std::string>& lines);
    // Repaints the whole window at once.
    void refresh();

  private:
    template <typename Window>
    friend LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void layout(int dpi);
    void fitText(int dpi);
    void placeText(int dpi);
    int linesHeight(int width) const;

    HWND window_ = nullptr;
    HWND bar_ = nullptr;
    HWND text_ = nullptr;
    HWND ok_ = nullptr;
    HWND added_ = nullptr;
    HWND addedPane_ = nullptr;  // holds added_, and scrolls it when the screen is too small
    HWND tip_ = nullptr;
    std::wstring addedText_;
    HFONT plain_ = nullptr;
    HFONT barFont_ = nullptr;
    std::wstring tipText_;
    // The text as the run gave it, for fitting again at another resolution.
    std::string wholeText_;
    std::string folder_;
    std::string mapName_;
    int textGrowth_ = 0;
    int lineHeight_ = 1;  // of the plain face at the window's resolution
};

}  // namespace quendral::ui::win32

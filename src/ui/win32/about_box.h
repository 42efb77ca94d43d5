#pragma once

#include <windows.h>

// The About box: fixed texts in a frame and an OK button that hides it. Made on the first
// "About", it keeps its contents and comes back on the next.
namespace quendral::ui::win32 {

class AboutBox {
  public:
    explicit AboutBox(HWND owner);
    ~AboutBox();
    AboutBox(const AboutBox&) = delete;
    AboutBox& operator=(const AboutBox&) = delete;

    HWND window() const { return window_; }
    // Shows the box in front, OK with the focus.
    void show();

  private:
    template <typename Window>
    friend LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void layout(int dpi);

    HWND window_ = nullptr;
    HWND name_ = nullptr;
    HWND version_ = nullptr;
    HWND author_ = nullptr;
    HWND contact_ = nullptr;
    HWND ok_ = nullptr;
    HFONT plain_ = nullptr;
    HFONT informal_ = nullptr;
    int dpi_ = 96;
};

}  // namespace quendral::ui::win32

#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "palette/rgb.h"
#include "ui/twips.h"

// The toolkit-free windows of ui/window_design.h in Win32's terms: places at a window's
// resolution, colours, texts and the two faces.
namespace quendral::ui::win32 {

inline COLORREF colourOf(const palette::Rgb& colour) {
    return RGB(colour.red, colour.green, colour.blue);
}

// A control's place in pixels at `dpi`, as the twips say.
inline RECT placeAt(const TwipsRect& place, int dpi) {
    const PixelRect at = pixels(place, dpi);
    return {at.left, at.top, at.left + at.width, at.top + at.height};
}

// Texts of the tool and names of the system, UTF-8 inside, UTF-16 at the system.
std::wstring wideOf(std::string_view text);
std::string narrowOf(std::wstring_view text);

// The faces the windows use, chosen once: the plain face for every text but the program's name,
// the rounded informal face for the name. Each is the first of its list that is installed,
// otherwise the system's dialog face.
struct Faces {
    std::wstring plain;
    std::wstring informal;
};
const Faces& chosenFaces();

// A font of `points` at `dpi`; the bar's font draws without smoothing, so that its pixels are
// exactly the text colour and the not-xor box turns them white.
HFONT makeFont(const std::wstring& face, double points, int dpi, bool bold = false,
               bool smooth = true);

// The grey of every window, made once.
HBRUSH greyBrush();

// The size of a top-level window whose inner area is `inner`, with its frame around it.
SIZE frameSize(HWND window, const TwipsSize& inner, int dpi);
// Places a top-level window's inner area at the twips' place, with its frame around it.
void placeWindow(HWND window, const TwipsRect& place, int dpi);

// Places the child at the twips' place, offset by `origin` (in twips) when it lies in a frame.
void placeChild(HWND child, const TwipsRect& place, int dpi, TwipsRect origin = {});

// Sets the font of each child window.
void setChildFonts(HWND parent, HFONT font);

// The window procedure of a window object of ours: the object rides in its window's user data
// from the window's creation on, and handles every message once its window is made.
template <typename Window>
LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr || self->window_ == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    return self->handle(message, wParam, lParam);
}

}  // namespace quendral::ui::win32

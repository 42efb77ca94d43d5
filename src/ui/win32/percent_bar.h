#pragma once

#include <windows.h>

// The Status window's bar: a child window that shows a kept image, drawn anew from each
// percentage. The image is drawn off the screen and copied in one piece, so the bar never
// flickers.
namespace quendral::ui::win32 {

// Registers the bar's window class ("QuendralPercentBar"); the bar has a sunken edge.
void registerPercentBar(HINSTANCE instance);
inline constexpr const wchar_t* kPercentBarClass = L"QuendralPercentBar";

// Draws the bar for `percent` into its kept image with the font given by WM_SETFONT, and shows
// it at once.
void updateprogress(HWND bar, float percent);

// The kept image for `percent`, `width` x `height` pixels: the centred percentage in the text
// colour on grey, then a box from the left edge to `percent` hundredths of the width in the
// not-xor pen. A top-down 32-bit section; the caller owns it.
HBITMAP drawBar(HFONT font, int width, int height, float percent);

}  // namespace quendral::ui::win32

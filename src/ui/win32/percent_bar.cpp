/*
 * Registers a child window class that shows a kept bitmap of a percentage bar. Each bar's BarState
 * lives behind a pointer in the window's extra bytes, from WM_NCCREATE to WM_NCDESTROY.
 * updateprogress has drawBar draw a whole new image, swaps it into the state and repaints at once.
 * paint then copies the image in, or fills grey while none has been drawn. The font arrives
 * through WM_SETFONT and is not owned by the bar.
 */
#include "ui/win32/percent_bar.h"

#include <algorithm>
#include <cmath>

#include "ui/win32/look.h"
#include "ui/window_design.h"

namespace quendral::ui::win32 {
namespace {

// Each channel the complement of brush XOR pixel: the not-xor pen as a raster operation.
constexpr DWORD kNotXorPattern = 0x00A50065;

// The bar's state, created with the window and freed with it.
struct BarState {
    HFONT font = nullptr;
    HBITMAP image = nullptr;  // null while the bar is blank
};

// Valid only between the bar's WM_NCCREATE and WM_NCDESTROY, when the pointer in the window's
// extra bytes is set.
BarState& stateOf(HWND bar) {
    return *reinterpret_cast<BarState*>(GetWindowLongPtrW(bar, 0));
}

void paint(HWND bar) {
    PAINTSTRUCT paint;
    const HDC screen = BeginPaint(bar, &paint);
    RECT inner;
    GetClientRect(bar, &inner);
    const BarState& state = stateOf(bar);
    if (state.image == nullptr) {
        FillRect(screen, &inner, greyBrush());
    } else {
        const HDC memory = CreateCompatibleDC(screen);
        const HGDIOBJ old = SelectObject(memory, state.image);
        // The image's width and height match the client area as it was when drawn.
        BitBlt(screen, 0, 0, inner.right, inner.bottom, memory, 0, 0, SRCCOPY);
        SelectObject(memory, old);
        DeleteDC(memory);
    }
    EndPaint(bar, &paint);
}

LRESULT CALLBACK barProcedure(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCCREATE:
            // The message goes on to DefWindowProcW afterwards, so creation continues.
            SetWindowLongPtrW(bar, 0, reinterpret_cast<LONG_PTR>(new BarState));
            break;
        case WM_NCDESTROY:
            if (auto* state = reinterpret_cast<BarState*>(GetWindowLongPtrW(bar, 0))) {
                // The bar owns its image and deletes it; the font is not deleted here.
                if (state->image != nullptr) DeleteObject(state->image);
                delete state;
            }
            break;
        case WM_SETFONT:
            // The redraw flag is ignored; the font takes effect at the next update.
            stateOf(bar).font = reinterpret_cast<HFONT>(wParam);
            return 0;
        case WM_ERASEBKGND:
            return 1;  // the paint covers every pixel
        case WM_PAINT:
            paint(bar);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(bar, message, wParam, lParam);
}

}  // namespace

void registerPercentBar(HINSTANCE instance) {
    WNDCLASSEXW type{};
    type.cbSize = sizeof type;
    type.lpfnWndProc = barProcedure;
    type.cbWndExtra = sizeof(BarState*);
    type.hInstance = instance;
    type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    type.lpszClassName = kPercentBarClass;
    RegisterClassExW(&type);
}

// Example: a width of 200 with text 40 pixels wide gives x = (50 - 10) * 2 = 80, which is (200 -
// 40) / 2. A height of 20 with tmHeight 13 gives y = 3.5, which rounds to 4. At 37.5 percent the
// box covers 75 pixels; at 0 percent there is no box and PatBlt is skipped.
HBITMAP drawBar(HFONT font, int width, int height, float percent) {
    // A 32-bit image whatever the screen's depth, so that the pen's arithmetic is exact.
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height;  // top row first
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HBITMAP image = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HDC memory = CreateCompatibleDC(nullptr);
    const HGDIOBJ oldImage = SelectObject(memory, image);
    const RECT all{0, 0, width, height};
    // The fill is grey first; the text and then the box are drawn over it.
    FillRect(memory, &all, greyBrush());

    const HGDIOBJ oldFont = SelectObject(memory, font);
    const std::wstring text = wideOf(percentText(percent));
    SIZE extent{};
    GetTextExtentPoint32W(memory, text.c_str(), static_cast<int>(text.size()), &extent);
    TEXTMETRICW metrics{};
    GetTextMetricsW(memory, &metrics);
    // Centred both ways with real division, as x runs from 0 to 100 across the width.
    const double x = (50.0 - 100.0 * extent.cx / width / 2.0) * width / 100.0;
    const double y = (height - metrics.tmHeight) / 2.0;
    SetBkMode(memory, TRANSPARENT);
    SetTextColor(memory, colourOf(StatusWindowDesign::barText));
    TextOutW(memory, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
             text.c_str(), static_cast<int>(text.size()));
    SelectObject(memory, oldFont);

    const HBRUSH pen = CreateSolidBrush(colourOf(StatusWindowDesign::barText));
    const HGDIOBJ oldBrush = SelectObject(memory, pen);
    const int right = static_cast<int>(std::lround(percent * width / 100.0));
    if (right > 0) PatBlt(memory, 0, 0, right, height, kNotXorPattern);
    SelectObject(memory, oldBrush);
    DeleteObject(pen);

    SelectObject(memory, oldImage);
    DeleteDC(memory);
    return image;
}

// The image is at least 1 by 1 even when the client area is empty. The old image is deleted only
// after the new one exists. RDW_UPDATENOW paints before returning, without waiting for the message
// loop.
void updateprogress(HWND bar, float percent) {
    BarState& state = stateOf(bar);
    RECT inner;
    GetClientRect(bar, &inner);
    const HBITMAP image = drawBar(state.font, std::max<LONG>(inner.right, 1),
                                  std::max<LONG>(inner.bottom, 1), percent);
    if (state.image != nullptr) DeleteObject(state.image);
    state.image = image;
    RedrawWindow(bar, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

}  // namespace quendral::ui::win32

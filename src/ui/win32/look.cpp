/*
 * Picks the program's two faces once by asking GDI which font families are installed, makes fonts
 * scaled to a window's dpi, and keeps one grey brush that every window shares. Text crosses
 * between UTF-8 and UTF-16 through the platform helpers. Places are given in twips and become
 * pixels here. placeWindow sizes a top-level window through frameSize, so the inner area matches
 * the design and the frame is added around it. placeChild can also shift a child by a frame's
 * origin.
 */
#include "ui/win32/look.h"

#include <array>
#include <cmath>

#include "platform/wide_names.h"
#include "ui/window_design.h"

namespace quendral::ui::win32 {
namespace {

// Sets the caller's flag through the LPARAM and returns 0, which stops the enumeration at the
// first family it reports.
int CALLBACK noteFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

// Names only the wanted face in the LOGFONT, so the enumeration reports nothing unless that family
// is installed. At most LF_FACESIZE - 1 characters are copied; the zeroed struct keeps the
// terminator.
bool installed(const wchar_t* face) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    wcsncpy(wanted.lfFaceName, face, LF_FACESIZE - 1);
    bool found = false;
    const HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &wanted, noteFace, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

// The system's message font face when SystemParametersInfoW succeeds, otherwise a fixed dialog
// face name.
std::wstring dialogFace() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        return metrics.lfMessageFont.lfFaceName;
    return L"MS Shell Dlg 2";
}

// Tries the faces in the array's order. When none is installed it falls back to the dialog face.
template <std::size_t count>
std::wstring firstInstalled(const std::array<const wchar_t*, count>& faces) {
    for (const wchar_t* face : faces) {
        if (installed(face)) return face;
    }
    return dialogFace();
}

}  // namespace

std::wstring wideOf(std::string_view text) {
    return platform::widen(text);
}

std::string narrowOf(std::wstring_view text) {
    return platform::narrow(text);
}

// The static is built on the first call only, so both lists are probed once per process.
const Faces& chosenFaces() {
    // The TrueType face first: the old bitmap face has few sizes and looks coarse above 96 dpi.
    static const Faces faces{
        firstInstalled(std::array{L"Microsoft Sans Serif", L"MS Sans Serif"}),
        firstInstalled(std::array{L"Comic Sans MS"}),
    };
    return faces;
}

// A negative height asks for the character height rather than the cell height. For example, 8
// points at 144 dpi is 8 * 144 / 72 = 16, so the height is -16; at 96 dpi it is 10.67, rounded to
// -11. The caller deletes the font.
HFONT makeFont(const std::wstring& face, double points, int dpi, bool bold, bool smooth) {
    LOGFONTW font{};
    font.lfHeight = -static_cast<LONG>(std::lround(points * dpi / 72.0));
    font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = smooth ? DEFAULT_QUALITY : NONANTIALIASED_QUALITY;
    wcsncpy(font.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    return CreateFontIndirectW(&font);
}

// Made on the first call and never deleted; every window and class uses this handle, so no caller
// may delete it.
HBRUSH greyBrush() {
    static const HBRUSH brush = CreateSolidBrush(colourOf(kWindowGrey));
    return brush;
}

// The inner area is converted to pixels at the origin. AdjustWindowRectExForDpi then grows it by
// the caption and borders of the window's current styles, counting no menu bar.
SIZE frameSize(HWND window, const TwipsSize& inner, int dpi) {
    RECT frame = placeAt({0, 0, inner.width, inner.height}, dpi);
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    const auto extended = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
    AdjustWindowRectExForDpi(&frame, style, FALSE, extended, static_cast<UINT>(dpi));
    return {frame.right - frame.left, frame.bottom - frame.top};
}

void placeWindow(HWND window, const TwipsRect& place, int dpi) {
    const SIZE frame = frameSize(window, {place.width, place.height}, dpi);
    SetWindowPos(window, nullptr, twips(place.left, dpi), twips(place.top, dpi), frame.cx, frame.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// Each rectangle is rounded to pixels on its own and the two are then added, so a child lands on
// the same pixel whatever its frame's offset.
void placeChild(HWND child, const TwipsRect& place, int dpi, TwipsRect origin) {
    // The frame's place and the child's are each whole pixels, as the Linux windows have them.
    const RECT frame = placeAt(origin, dpi);
    const RECT at = placeAt(place, dpi);
    SetWindowPos(child, nullptr, frame.left + at.left, frame.top + at.top, at.right - at.left,
                 at.bottom - at.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// EnumChildWindows also visits grandchildren, so panes' children get the font too. The lambda
// captures nothing, so it converts to the callback type. Returning TRUE keeps the enumeration
// going.
void setChildFonts(HWND parent, HFONT font) {
    EnumChildWindows(
        parent,
        [](HWND child, LPARAM chosen) -> BOOL {
            SendMessageW(child, WM_SETFONT, static_cast<WPARAM>(chosen), TRUE);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(font));
}

}  // namespace quendral::ui::win32

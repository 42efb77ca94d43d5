/*
 * Shows a fixed About box in a Win32 window. Its class is registered once, and each box creates
 * its window with four static labels and an OK button as children. layout places them for a given
 * dpi and replaces the two fonts the box owns. handle receives the window's messages through
 * windowProcedure<AboutBox>, which is given this box as the creation data. Closing only hides the
 * window.
 */
#include "ui/win32/about_box.h"

#include "ui/win32/look.h"
#include "ui/window_design.h"

namespace quendral::ui::win32 {
namespace {

using Design = AboutBoxDesign;
constexpr const wchar_t* kClass = L"QuendralAbout";
// The ordinary resizable frame with a minimise button and a close box, no maximise button.
constexpr DWORD kStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

HWND label(const std::string& text, DWORD alignment, HWND parent) {
    return CreateWindowExW(0, L"STATIC", wideOf(text).c_str(),
                           WS_CHILD | WS_VISIBLE | SS_NOPREFIX | alignment, 0, 0, 0, 0, parent,
                           nullptr, GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

AboutBox::AboutBox(HWND owner) {
    // The static local runs the registration only on the first construction; the result is kept
    // only to make that happen.
    static const bool registered = [] {
        WNDCLASSEXW type{};
        type.cbSize = sizeof type;
        type.lpfnWndProc = windowProcedure<AboutBox>;
        type.hInstance = GetModuleHandleW(nullptr);
        type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        type.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
        type.hbrBackground = greyBrush();
        type.lpszClassName = kClass;
        return RegisterClassExW(&type) != 0;
    }();
    (void)registered;
    // The frame is created at zero size; layout gives it its size and place.
    window_ = CreateWindowExW(0, kClass, wideOf(Design::title).c_str(), kStyle, 0, 0, 0, 0, owner,
                              nullptr, GetModuleHandleW(nullptr), this);
    // In the keyboard order of the old box: the labels, then OK.
    name_ = label(std::string(Design::nameText), SS_LEFT, window_);
    version_ = label(versionText(), SS_CENTER, window_);
    author_ = label(authorText(), SS_CENTER, window_);
    contact_ = label(contactText(), SS_LEFT, window_);
    ok_ = CreateWindowExW(
        0, L"BUTTON", wideOf(kOk).c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0,
        0, 0, 0, window_, reinterpret_cast<HMENU>(IDOK), GetModuleHandleW(nullptr), nullptr);
    // The first layout uses the dpi of the monitor the window is on.
    layout(static_cast<int>(GetDpiForWindow(window_)));
}

AboutBox::~AboutBox() {
    if (window_ != nullptr) DestroyWindow(window_);
    DeleteObject(plain_);
    DeleteObject(informal_);
}

void AboutBox::layout(int dpi) {
    dpi_ = dpi;
    placeWindow(window_, Design::window, dpi);
    placeChild(name_, Design::nameLabel, dpi, Design::frame);
    placeChild(version_, Design::versionLabel, dpi, Design::frame);
    placeChild(author_, Design::authorLabel, dpi, Design::frame);
    placeChild(contact_, Design::contactLabel, dpi, Design::frame);
    placeChild(ok_, Design::okButton, dpi, Design::frame);
    // The new fonts are made before the old ones are deleted, so a child never holds a deleted
    // font.
    const HFONT plain = makeFont(chosenFaces().plain, kPlainPoints, dpi);
    const HFONT informal = makeFont(chosenFaces().informal, kInformalPoints, dpi, true);
    setChildFonts(window_, plain);
    // setChildFonts gives every child the plain font first; only the name label then gets the
    // informal one.
    SendMessageW(name_, WM_SETFONT, reinterpret_cast<WPARAM>(informal), TRUE);
    DeleteObject(plain_);
    DeleteObject(informal_);
    plain_ = plain;
    informal_ = informal;
}

void AboutBox::show() {
    ShowWindow(window_, SW_SHOWNORMAL);
    SetForegroundWindow(window_);
    SetFocus(ok_);
}

LRESULT AboutBox::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        // Both the IDOK and IDCANCEL commands hide the box.
        case WM_COMMAND:
            // OK, Enter or Esc hides the box; it keeps its contents.
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) ShowWindow(window_, SW_HIDE);
            return 0;
        case WM_ACTIVATE:
            // Whenever the box is activated, the focus goes back to OK.
            if (LOWORD(wParam) != WA_INACTIVE) SetFocus(ok_);
            return 0;
        case WM_CLOSE:
            ShowWindow(window_, SW_HIDE);
            return 0;
        case WM_PAINT: {
            // The frame without a caption around all the contents.
            PAINTSTRUCT paint;
            const HDC context = BeginPaint(window_, &paint);
            // The sunken edge is redrawn at the current dpi on each paint.
            RECT frame = placeAt(Design::frame, dpi_);
            DrawEdge(context, &frame, EDGE_SUNKEN, BF_RECT);
            EndPaint(window_, &paint);
            return 0;
        }
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            // Statics and the button are painted on the same grey as the window's background.
            SetBkColor(reinterpret_cast<HDC>(wParam), colourOf(kWindowGrey));
            return reinterpret_cast<LRESULT>(greyBrush());
        case WM_DPICHANGED:
            // HIWORD of wParam is the new dpi; the whole window is invalidated so the edge is
            // redrawn at the new scale.
            layout(HIWORD(wParam));
            InvalidateRect(window_, nullptr, TRUE);
            return 0;
        default:
            return DefWindowProcW(window_, message, wParam, lParam);
    }
}

}  // namespace quendral::ui::win32

#include "ui/win32/status_window.h"

#include <commctrl.h>

#include "ui/status_text.h"
#include "ui/win32/look.h"
#include "ui/win32/percent_bar.h"
#include "ui/window_design.h"

namespace quendral::ui::win32 {
namespace {

using Design = StatusWindowDesign;
constexpr const wchar_t* kClass = L"QuendralStatus";
// A fixed dialog frame with a title and nothing else: no close box, no system menu.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN;
// No task-bar entry: a tool window's frame is smaller, so an owned popup with the dialog frame.
constexpr DWORD kExtended = WS_EX_DLGMODALFRAME;

// Measures one line of text in `font` as the label's DrawText lays it out.
class LineMeasure {
  public:
    LineMeasure(HWND control, HFONT font)
        : control_(control), context_(GetDC(control)), old_(SelectObject(context_, font)) {}
    ~LineMeasure() {
        SelectObject(context_, old_);
        ReleaseDC(control_, context_);
    }
    LineMeasure(const LineMeasure&) = delete;
    LineMeasure& operator=(const LineMeasure&) = delete;

    RECT extent(std::string_view text) const {
        const std::wstring wide = wideOf(text);
        RECT box{0, 0, 0, 0};
        DrawTextW(context_, wide.c_str(), static_cast<int>(wide.size()), &box,
                  DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
        return box;
    }

  private:
    HWND control_;
    HDC context_;
    HGDIOBJ old_;
};

HWND child(const wchar_t* type, const wchar_t* text, DWORD style, HWND parent, DWORD extended = 0) {
    return CreateWindowExW(extended, type, text, WS_CHILD | style, 0, 0, 0, 0, parent, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

StatusWindow::StatusWindow(HWND owner) {
    static const bool registered = [] {
        const HINSTANCE instance = GetModuleHandleW(nullptr);
        registerPercentBar(instance);
        WNDCLASSEXW type{};
        type.cbSize = sizeof type;
        type.lpfnWndProc = windowProcedure<StatusWindow>;
        type.hInstance = instance;
        type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        type.hbrBackground = greyBrush();
        type.lpszClassName = kClass;
        return RegisterClassExW(&type) != 0;
    }();
    (void)registered;
    window_ = CreateWindowExW(kExtended, kClass, wideOf(Design::title).c_str(), kStyle, 0, 0, 0, 0,
                              owner, nullptr, GetModuleHandleW(nullptr), this);
    bar_ = child(kPercentBarClass, L"", WS_VISIBLE, window_, WS_EX_CLIENTEDGE);
    text_ = child(L"STATIC", L"", WS_VISIBLE | SS_CENTER | SS_NOTIFY | SS_NOPREFIX, window_);
    added_ = child(L"STATIC", L"", SS_CENTER | SS_NOPREFIX, window_);
    ok_ = child(L"BUTTON", wideOf(kOk).c_str(), WS_TABSTOP | BS_DEFPUSHBUTTON, window_);
    tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0,
                           0, 0, window_, nullptr, GetModuleHandleW(nullptr), nullptr);
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = window_;
    tool.uId = reinterpret_cast<UINT_PTR>(text_);
    tool.lpszText = const_cast<wchar_t*>(L"");
    SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    layout(static_cast<int>(GetDpiForWindow(window_)));
}

StatusWindow::~StatusWindow() {
    if (window_ != nullptr) DestroyWindow(window_);
    DeleteObject(plain_);
    DeleteObject(barFont_);
}

void StatusWindow::layout(int dpi) {
    placeWindow(window_, Design::window, dpi);
    placeChild(bar_, Design::percentBar, dpi);
    placeChild(ok_, Design::okButton, dpi);
    const HFONT plain = makeFont(chosenFaces().plain, kPlainPoints, dpi);
    const HFONT barFont = makeFont(chosenFaces().plain, kPlainPoints, dpi, false, false);
    setChildFonts(window_, plain);
    SendMessageW(bar_, WM_SETFONT, reinterpret_cast<WPARAM>(barFont), FALSE);
    DeleteObject(plain_);
    DeleteObject(barFont_);
    plain_ = plain;
    barFont_ = barFont;
    // The text's lines depend on the font's size at this resolution.
    fitText(dpi);
    placeText(dpi);
}

// The text is broken into the lines it takes in the label's width at this resolution; the label
// is made tall enough for them.
void StatusWindow::fitText(int dpi) {
    const RECT room = placeAt(Design::statusText, dpi);
    const LineMeasure measure(text_, plain_);
    // A line's last glyph can reach a pixel or two past its advance, which the label clips.
    constexpr int kOverhang = 2;
    const StatusText fitted = fitStatusText(
        wholeText_, folder_, mapName_, room.right - room.left - kOverhang,
        [&](std::string_view piece) { return static_cast<int>(measure.extent(piece).right); });
    textGrowth_ = (fitted.lines - Design::textLines) * measure.extent("X").bottom;
    SetWindowTextW(text_, wideOf(fitted.shown).c_str());

    tipText_ = fitted.cut ? wideOf(wholeText_) : std::wstring();
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = window_;
    tool.uId = reinterpret_cast<UINT_PTR>(text_);
    tool.lpszText = tipText_.data();
    SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, 600);
    SendMessageW(tip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

// The status text grows down for its lines past StatusWindowDesign::textLines, the added lines go
// under it, word-wrapped to its width, and OK and the window make room for both.
void StatusWindow::placeText(int dpi) {
    RECT text = placeAt(Design::statusText, dpi);
    text.bottom += textGrowth_;
    SetWindowPos(text_, nullptr, text.left, text.top, text.right - text.left,
                 text.bottom - text.top, SWP_NOZORDER | SWP_NOACTIVATE);
    int height = 0;
    if (!addedText_.empty()) {
        RECT box{0, 0, text.right - text.left, 0};
        const HDC context = GetDC(added_);
        const HGDIOBJ old = SelectObject(context, plain_);
        DrawTextW(context, addedText_.c_str(), static_cast<int>(addedText_.size()), &box,
                  DT_CALCRECT | DT_WORDBREAK | DT_CENTER | DT_NOPREFIX);
        SelectObject(context, old);
        ReleaseDC(added_, context);
        height = box.bottom;
    }
    SetWindowPos(added_, nullptr, text.left, text.bottom, text.right - text.left, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(added_, addedText_.empty() ? SW_HIDE : SW_SHOWNA);
    const int grown = textGrowth_ + height;
    const RECT ok = placeAt(Design::okButton, dpi);
    SetWindowPos(ok_, nullptr, ok.left, ok.top + grown, 0, 0,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
    RECT frame = placeAt({0, 0, Design::window.width, Design::window.height}, dpi);
    frame.bottom += grown;
    AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE)),
                             FALSE, static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_EXSTYLE)),
                             static_cast<UINT>(dpi));
    SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
}

void StatusWindow::setAddedLines(const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines)
        joined += (joined.empty() ? "" : "\n") + line;
    addedText_ = wideOf(joined);
    SetWindowTextW(added_, addedText_.c_str());
    placeText(static_cast<int>(GetDpiForWindow(window_)));
}

void StatusWindow::show() {
    ShowWindow(window_, SW_SHOWNA);
    SetWindowPos(window_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    refresh();
}

void StatusWindow::hide() {
    ShowWindow(window_, SW_HIDE);
}

void StatusWindow::setText(std::string_view text, std::string_view folder, std::string_view name) {
    wholeText_ = text;
    folder_ = folder;
    mapName_ = name;
    const int dpi = static_cast<int>(GetDpiForWindow(window_));
    fitText(dpi);
    placeText(dpi);
}

void StatusWindow::showOkButton() {
    ShowWindow(ok_, SW_SHOW);
    SetForegroundWindow(window_);
    SetActiveWindow(window_);
    SetFocus(ok_);
}

void StatusWindow::refresh() {
    RedrawWindow(window_, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

LRESULT StatusWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            // OK, clicked or Enter: the window goes; nothing else happens.
            if (LOWORD(wParam) == IDOK || reinterpret_cast<HWND>(lParam) == ok_) hide();
            return 0;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            SetBkColor(reinterpret_cast<HDC>(wParam), colourOf(kWindowGrey));
            return reinterpret_cast<LRESULT>(greyBrush());
        case WM_DPICHANGED:
            layout(HIWORD(wParam));
            return 0;
        default:
            return DefWindowProcW(window_, message, wParam, lParam);
    }
}

}  // namespace quendral::ui::win32

#include "ui/win32/status_window.h"

#include <commctrl.h>

#include <algorithm>

#include "ui/path_text.h"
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

// The single-line width of the text's widest word, words parted by blanks.
template <typename Extent>
LONG widestWord(std::string_view text, const Extent& extentOf) {
    LONG widest = 0;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        RECT box{0, 0, 0, 0};
        if (end > start) extentOf(text.substr(start, end - start), box, DT_SINGLELINE);
        widest = std::max(widest, box.right);
        start = end + 1;
    }
    return widest;
}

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
    text_ = child(L"STATIC", L"", WS_VISIBLE | SS_CENTER | SS_NOTIFY, window_);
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
    placeChild(text_, Design::statusText, dpi);
    placeChild(ok_, Design::okButton, dpi);
    const HFONT plain = makeFont(chosenFaces().plain, kPlainPoints, dpi);
    const HFONT barFont = makeFont(chosenFaces().plain, kPlainPoints, dpi, false, false);
    setChildFonts(window_, plain);
    SendMessageW(bar_, WM_SETFONT, reinterpret_cast<WPARAM>(barFont), FALSE);
    DeleteObject(plain_);
    DeleteObject(barFont_);
    plain_ = plain;
    barFont_ = barFont;
    placeAddedLines(dpi);
}

// The added lines go under the status text, word-wrapped to its width; the window and OK make
// room for them.
void StatusWindow::placeAddedLines(int dpi) {
    const RECT text = placeAt(Design::statusText, dpi);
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
    const RECT ok = placeAt(Design::okButton, dpi);
    SetWindowPos(ok_, nullptr, ok.left, ok.top + height, 0, 0,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
    RECT frame = placeAt({0, 0, Design::window.width, Design::window.height}, dpi);
    frame.bottom += height;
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
    placeAddedLines(static_cast<int>(GetDpiForWindow(window_)));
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
    RECT room;
    GetClientRect(text_, &room);
    const HDC context = GetDC(text_);
    const HGDIOBJ old = SelectObject(context, plain_);
    const auto extentOf = [context](std::string_view piece, RECT& box, UINT flags) {
        const std::wstring wide = wideOf(piece);
        DrawTextW(context, wide.c_str(), static_cast<int>(wide.size()), &box,
                  flags | DT_CALCRECT | DT_NOPREFIX);
    };
    const TextMeasure measure{[&](std::string_view piece) {
                                  RECT box{0, 0, 0, 0};
                                  extentOf(piece, box, DT_SINGLELINE);
                                  return static_cast<int>(box.right);
                              },
                              [&](std::string_view piece) {
                                  // The label cuts a word wider than its line where the
                                  // measure would break it: such a word does not fit.
                                  RECT box{0, 0, room.right, 0};
                                  extentOf(piece, box, DT_WORDBREAK | DT_CENTER);
                                  return box.bottom <= room.bottom &&
                                         widestWord(piece, extentOf) <= room.right;
                              }};
    const std::string shown = elidePath(text, folder, name, measure);
    SelectObject(context, old);
    ReleaseDC(text_, context);
    SetWindowTextW(text_, wideOf(shown).c_str());

    tipText_ = shown == text ? std::wstring() : wideOf(text);
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = window_;
    tool.uId = reinterpret_cast<UINT_PTR>(text_);
    tool.lpszText = tipText_.data();
    SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, 600);
    SendMessageW(tip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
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

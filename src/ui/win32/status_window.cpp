/*
 * Shows a run's progress in a popup owned by the main window: a percentage bar, a status label, a
 * pane of added lines that scrolls, and an OK button. A tooltip shows the whole status text
 * whenever it had to be cut. setText stores the text; fitText breaks it into lines and records how
 * much taller the label must grow. placeText then sizes the label, the pane, OK and the window to
 * fit within the screen's working area. layout does the same at creation and on each change of
 * resolution, after remaking the fonts. The pane has its own class, which scrolls its one child.
 */
#include "ui/win32/status_window.h"

#include <commctrl.h>

#include <algorithm>

#include "ui/status_text.h"
#include "ui/win32/look.h"
#include "ui/win32/percent_bar.h"
#include "ui/window_design.h"

namespace quendral::ui::win32 {
namespace {

using Design = StatusWindowDesign;
// Both classes are registered once, by the constructor's static initialiser.
constexpr const wchar_t* kClass = L"QuendralStatus";
constexpr const wchar_t* kPaneClass = L"QuendralAddedLines";
// The lines scrolled per wheel notch.
constexpr int kWheelLines = 3;
// A fixed dialog frame with a title and nothing else: no close box, no system menu.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN;
// No task-bar entry: a tool window's frame is smaller, so an owned popup with the dialog frame.
constexpr DWORD kExtended = WS_EX_DLGMODALFRAME;

// Measures one line of text in `font` as the label's DrawText lays it out.
class LineMeasure {
  public:
    // Holds the control's device context with the font selected, and puts back the old font and
    // releases the context when destroyed.
    LineMeasure(HWND control, HFONT font)
        : control_(control), context_(GetDC(control)), old_(SelectObject(context_, font)) {}
    ~LineMeasure() {
        SelectObject(context_, old_);
        ReleaseDC(control_, context_);
    }
    LineMeasure(const LineMeasure&) = delete;
    LineMeasure& operator=(const LineMeasure&) = delete;

    // DT_CALCRECT measures without drawing: `right` is the line's width and `bottom` its height.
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

// Scrolls the added lines' pane to `position`, kept within its range: the lines, its one
// child, move up inside it.
void scrollPane(HWND pane, int position) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    GetScrollInfo(pane, SB_VERT, &info);
    info.fMask = SIF_POS;
    info.nPos = std::clamp(position, 0, std::max(0, info.nMax - static_cast<int>(info.nPage) + 1));
    SetScrollInfo(pane, SB_VERT, &info, TRUE);
    // The child is moved up by the position, so the pane clips it to the visible part.
    SetWindowPos(GetWindow(pane, GW_CHILD), nullptr, 0, -info.nPos, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The pane's user data is the height of a line, a step of its scroll bar.
LRESULT CALLBACK paneProcedure(HWND pane, UINT message, WPARAM wParam, LPARAM lParam) {
    // The line height comes from the user data that placeText stores; it is 0 until then.
    const auto line = static_cast<int>(GetWindowLongPtrW(pane, GWLP_USERDATA));
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    switch (message) {
        case WM_VSCROLL: {
            GetScrollInfo(pane, SB_VERT, &info);
            const int page = static_cast<int>(info.nPage);
            // Indexed by SB_LINEUP, SB_LINEDOWN, SB_PAGEUP and SB_PAGEDOWN, which are 0 to 3; the
            // check below keeps the request inside the array.
            const int moves[] = {-line, line, -page, page};
            const WORD request = LOWORD(wParam);
            if (request <= SB_PAGEDOWN) scrollPane(pane, info.nPos + moves[request]);
            if (request == SB_THUMBTRACK || request == SB_THUMBPOSITION)
                scrollPane(pane, info.nTrackPos);
            if (request == SB_TOP || request == SB_BOTTOM)
                scrollPane(pane, request == SB_TOP ? 0 : info.nMax);
            return 0;
        }
        case WM_MOUSEWHEEL:
            GetScrollInfo(pane, SB_VERT, &info);
            scrollPane(pane, info.nPos -
                                 GET_WHEEL_DELTA_WPARAM(wParam) * kWheelLines * line / WHEEL_DELTA);
            return 0;
        case WM_CTLCOLORSTATIC:
            // The lines take the Status window's colours.
            return SendMessageW(GetParent(pane), message, wParam, lParam);
        default:
            return DefWindowProcW(pane, message, wParam, lParam);
    }
}

// A child is visible only if `style` includes WS_VISIBLE, and layout or placeText gives it its
// size.
HWND child(const wchar_t* type, const wchar_t* text, DWORD style, HWND parent, DWORD extended = 0) {
    return CreateWindowExW(extended, type, text, WS_CHILD | style, 0, 0, 0, 0, parent, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

// The pane class is a copy of the window's class with its own procedure and name. The pane and OK
// are created hidden: placeText shows the pane only when there are added lines, and showOkButton
// shows OK.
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
        WNDCLASSEXW pane = type;
        pane.lpfnWndProc = paneProcedure;
        pane.lpszClassName = kPaneClass;
        return RegisterClassExW(&type) != 0 && RegisterClassExW(&pane) != 0;
    }();
    (void)registered;
    window_ = CreateWindowExW(kExtended, kClass, wideOf(Design::title).c_str(), kStyle, 0, 0, 0, 0,
                              owner, nullptr, GetModuleHandleW(nullptr), this);
    bar_ = child(kPercentBarClass, L"", WS_VISIBLE, window_, WS_EX_CLIENTEDGE);
    // SS_NOTIFY makes the label answer hit tests, so the tooltip sees the mouse over it.
    text_ = child(L"STATIC", L"", WS_VISIBLE | SS_CENTER | SS_NOTIFY | SS_NOPREFIX, window_);
    addedPane_ = child(kPaneClass, L"", WS_CLIPCHILDREN, window_);
    added_ = child(L"STATIC", L"", WS_VISIBLE | SS_CENTER | SS_NOPREFIX, addedPane_);
    ok_ = child(L"BUTTON", wideOf(kOk).c_str(), WS_TABSTOP | BS_DEFPUSHBUTTON, window_);
    // With TTF_SUBCLASS the tooltip watches the label's mouse messages itself. Its text starts
    // empty, and fitText sets it.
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

// fitText measures with plain_, so it must follow the font swap, and placeText uses the growth
// that fitText records. The bar gets its own unsmoothed copy of the plain font.
void StatusWindow::layout(int dpi) {
    placeWindow(window_, Design::window, dpi);
    placeChild(bar_, Design::percentBar, dpi);
    placeChild(ok_, Design::okButton, dpi);
    const HFONT plain = makeFont(chosenFaces().plain, kPlainPoints, dpi);
    const HFONT barFont = makeFont(chosenFaces().plain, kPlainPoints, dpi, false, false);
    // Through setChildFonts this also reaches the added lines, which lie inside the pane.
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
    // The width left for a line is the label's width less the overhang.
    const RECT room = placeAt(Design::statusText, dpi);
    const LineMeasure measure(text_, plain_);
    // A line's last glyph can reach a pixel or two past its advance, which the label clips.
    constexpr int kOverhang = 2;
    const StatusText fitted = fitStatusText(
        wholeText_, folder_, mapName_, room.right - room.left - kOverhang,
        [&](std::string_view piece) { return static_cast<int>(measure.extent(piece).right); });
    lineHeight_ = static_cast<int>(measure.extent("X").bottom);
    textGrowth_ = (fitted.lines - Design::textLines) * lineHeight_;
    SetWindowTextW(text_, wideOf(fitted.shown).c_str());

    // When the text is not cut, the tip text is empty, so no tip shows.
    tipText_ = fitted.cut ? wideOf(wholeText_) : std::wstring();
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = window_;
    tool.uId = reinterpret_cast<UINT_PTR>(text_);
    tool.lpszText = tipText_.data();
    // A maximum width makes a long tip wrap over several lines.
    SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, 600);
    SendMessageW(tip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

// The status text grows down for its lines past StatusWindowDesign::textLines, the added lines go
// under it, word-wrapped to its width, and OK and the window make room for both, as far as the
// screen's working area lets the window grow; the lines scroll in what room is left.
void StatusWindow::placeText(int dpi) {
    // The label grows first, the added lines go under it, and the frame is computed as if the
    // lines were all shown. fitOnScreen says where the window may sit and how many pixels must be
    // cut to stay on the working area, and that cut is taken from the pane.
    RECT text = placeAt(Design::statusText, dpi);
    text.bottom += textGrowth_;
    SetWindowPos(text_, nullptr, text.left, text.top, text.right - text.left,
                 text.bottom - text.top, SWP_NOZORDER | SWP_NOACTIVATE);
    const int width = text.right - text.left;
    // The design's inner size, grown by `grown` pixels, with the frame for the window's current
    // styles.
    const auto frameFor = [&](int grown) {
        RECT frame = placeAt({0, 0, Design::window.width, Design::window.height}, dpi);
        frame.bottom += grown;
        AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE)),
                                 FALSE, static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_EXSTYLE)),
                                 static_cast<UINT>(dpi));
        return frame;
    };
    const int whole = linesHeight(width);
    const RECT wanted = frameFor(textGrowth_ + whole);
    RECT now;
    GetWindowRect(window_, &now);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    const ScreenFit fit =
        fitOnScreen({now.left, now.top, wanted.right - wanted.left, wanted.bottom - wanted.top},
                    {work.left, work.top, work.right - work.left, work.bottom - work.top},
                    twips(Design::screenMargin, dpi));

    const int shown = std::max(0, whole - fit.cut);
    const bool scrolls = shown < whole;
    // When the pane scrolls, the lines are wrapped again in the width the scroll bar leaves, so
    // their height can grow beyond `whole`.
    const int bar = scrolls ? GetSystemMetricsForDpi(SM_CXVSCROLL, static_cast<UINT>(dpi)) : 0;
    const int height = scrolls ? linesHeight(width - bar) : whole;
    SetWindowPos(addedPane_, nullptr, text.left, text.bottom, width, shown,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(added_, nullptr, 0, 0, width - bar, height, SWP_NOZORDER | SWP_NOACTIVATE);
    SCROLLINFO range{};
    range.cbSize = sizeof range;
    range.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    // A range of 0 to height - 1 with a page of the pane's height lets scrollPane stop at the last
    // full page.
    range.nMax = std::max(0, height - 1);
    range.nPage = static_cast<UINT>(shown);
    SetScrollInfo(addedPane_, SB_VERT, &range, FALSE);
    ShowScrollBar(addedPane_, SB_VERT, scrolls);
    SetWindowLongPtrW(addedPane_, GWLP_USERDATA, lineHeight_);
    // SW_SHOWNA shows the pane without activating anything.
    ShowWindow(addedPane_, addedText_.empty() ? SW_HIDE : SW_SHOWNA);

    const int grown = textGrowth_ + shown;
    const RECT ok = placeAt(Design::okButton, dpi);
    // OK moves down by the label's growth plus the pane's height; its size stays.
    SetWindowPos(ok_, nullptr, ok.left, ok.top + grown, 0, 0,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
    const RECT frame = frameFor(grown);
    // The window goes where fitOnScreen put it, at the frame for the shown growth.
    SetWindowPos(window_, nullptr, fit.left, fit.top, frame.right - frame.left,
                 frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The height the added lines take, word-wrapped at `width` in the plain face; 0 without lines.
int StatusWindow::linesHeight(int width) const {
    // With DT_CALCRECT and DT_WORDBREAK the width stays fixed and `bottom` becomes the wrapped
    // height.
    if (addedText_.empty()) return 0;
    RECT box{0, 0, width, 0};
    const HDC context = GetDC(added_);
    const HGDIOBJ old = SelectObject(context, plain_);
    DrawTextW(context, addedText_.c_str(), static_cast<int>(addedText_.size()), &box,
              DT_CALCRECT | DT_WORDBREAK | DT_CENTER | DT_NOPREFIX);
    SelectObject(context, old);
    ReleaseDC(added_, context);
    return box.bottom;
}

// The lines are joined with newlines, with none before the first, and the window is laid out again
// for the new height.
void StatusWindow::setAddedLines(const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines)
        joined += (joined.empty() ? "" : "\n") + line;
    addedText_ = wideOf(joined);
    SetWindowTextW(added_, addedText_.c_str());
    placeText(static_cast<int>(GetDpiForWindow(window_)));
}

// Shown and raised without activation, so the focus stays where it is. The repaint happens at
// once.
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

// The Status window is brought forward and OK takes the focus, so Enter closes it.
void StatusWindow::showOkButton() {
    ShowWindow(ok_, SW_SHOW);
    SetForegroundWindow(window_);
    SetActiveWindow(window_);
    SetFocus(ok_);
}

void StatusWindow::refresh() {
    // Repaints the window and all its children before returning.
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
        case WM_MOUSEWHEEL:
            // Turned over OK, which has the focus, the wheel scrolls the added lines.
            return SendMessageW(addedPane_, message, wParam, lParam);
        default:
            return DefWindowProcW(window_, message, wParam, lParam);
    }
}

}  // namespace quendral::ui::win32

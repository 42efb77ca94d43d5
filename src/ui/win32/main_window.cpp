/*
 * Builds the main window's controls and keeps the drive, folder and file lists in step with
 * lists_. The shared ui helpers (chooseDrive, openFolder, openPicture, refreshDrives) change
 * lists_, and showLists then redraws all three controls from it. A one-second timer reruns only
 * showFiles, so the file list follows its folder's contents. A run starts from the Make Map
 * button, a double click or Enter and goes to ui::runWrapper with this object as its RunWindow,
 * which calls beginRun, showCompletion and endRun back. Messages reach handle through
 * windowProcedure, and WM_COMMAND is passed on to command.
 */
#include "ui/win32/main_window.h"

#include <algorithm>
#include <filesystem>

#include "ui/folder_entries.h"
#include "ui/win32/look.h"
#include "ui/win32/volume_names.h"
#include "ui/window_design.h"

namespace quendral::ui::win32 {
namespace {

using Design = MainWindowDesign;
// Registered once by the constructor's static initialiser.
constexpr const wchar_t* kClass = L"QuendralMain";
// The ordinary resizable frame with a minimise button and a close box, no maximise button.
constexpr DWORD kStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
// The file list follows its folder's contents: it looks again this often.
constexpr UINT kFileWatchMilliseconds = 1000;
// The id that WM_TIMER checks to tell the file watch from any other timer.
constexpr UINT_PTR kFileWatchTimer = 1;
// Posted by startOn: the picture could not be selected.
constexpr UINT kStartMessage = WM_APP;

// These arrive as WM_COMMAND's low word. Starting at 100 keeps them clear of IDOK, which command
// also handles, for Enter.
enum ControlId : int {
    driveId = 100,
    folderId,
    fileId,
    aboutId,
    closeId,
    makeMapId,
};

// Children start at zero size; layout gives each its place. A child's id travels in the HMENU
// argument, as Win32 takes it.
HWND control(const wchar_t* type, std::string_view text, DWORD style, HWND parent, int id,
             DWORD extended = 0) {
    return CreateWindowExW(extended, type, wideOf(text).c_str(), WS_CHILD | WS_VISIBLE | style, 0,
                           0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleW(nullptr), nullptr);
}

// If current_path fails it returns an empty path with `error` set, so the result is an empty
// string. The UTF-8 bytes are copied unchanged.
std::string currentFolder() {
    std::error_code error;
    const std::u8string folder = std::filesystem::current_path(error).u8string();
    return std::string(folder.begin(), folder.end());
}

// The length message answers a negative error value for a bad index, which gives an empty text.
// The buffer has one more character for the terminator that the text message writes, and is then
// trimmed to the length.
std::wstring itemText(HWND list, int index, UINT lengthMessage, UINT textMessage) {
    const auto length = SendMessageW(list, lengthMessage, static_cast<WPARAM>(index), 0);
    if (length < 0) return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(list, textMessage, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

}  // namespace

// lists_ is built from *drives_, which works because drives_ is declared before lists_ and so is
// set first. The window is created with `this` as its creation parameter, so windowProcedure
// stores the object at once. window_ stays null until CreateWindowExW returns, so the messages
// sent during creation go to DefWindowProcW, not to handle.
MainWindow::MainWindow(std::unique_ptr<DriveSystem> drives)
    : drives_(std::move(drives)), lists_(startLists(*drives_, currentFolder())) {
    static const bool registered = [] {
        WNDCLASSEXW type{};
        type.cbSize = sizeof type;
        type.lpfnWndProc = windowProcedure<MainWindow>;
        type.hInstance = GetModuleHandleW(nullptr);
        type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        type.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
        type.hbrBackground = greyBrush();
        type.lpszClassName = kClass;
        // A registration failure is ignored; the CreateWindowExW below would then return null.
        return RegisterClassExW(&type) != 0;
    }();
    (void)registered;
    // Created at zero size and hidden; layout sizes it, and the caller shows it.
    window_ = CreateWindowExW(0, kClass, wideOf(Design::title).c_str(), kStyle, 0, 0, 0, 0, nullptr,
                              nullptr, GetModuleHandleW(nullptr), this);
    host_ = std::make_unique<WindowHost>(window_, fileFolder_);
    createControls();
    layout(static_cast<int>(GetDpiForWindow(window_)));
    showLists();
    // The file watch starts only after showLists has filled the lists once.
    SetTimer(window_, kFileWatchTimer, kFileWatchMilliseconds, nullptr);
}

// The About box and the host are reset before the main window is destroyed. The fonts are deleted
// only after DestroyWindow, so no live control holds a deleted font.
MainWindow::~MainWindow() {
    about_.reset();
    host_.reset();
    if (window_ != nullptr) DestroyWindow(window_);
    DeleteObject(plain_);
    DeleteObject(informal_);
}

void MainWindow::createControls() {
    // Made in the keyboard order, which is the order of the children.
    for (const Design::Control each : Design::tabOrder) {
        switch (each) {
            case Design::Control::makeMapButton:
                makeMapButton_ =
                    control(L"BUTTON", Design::makeMapText, WS_TABSTOP, window_, makeMapId);
                break;
            case Design::Control::driveList:
                driveList_ = control(L"COMBOBOX", "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST,
                                     window_, driveId);
                break;
            case Design::Control::folderList:
                folderList_ = control(L"LISTBOX", "",
                                      WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                                      window_, folderId, WS_EX_CLIENTEDGE);
                break;
            case Design::Control::fileList:
                fileList_ = control(L"LISTBOX", "",
                                    WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                                    window_, fileId, WS_EX_CLIENTEDGE);
                break;
            case Design::Control::closeButton:
                closeButton_ = control(L"BUTTON", Design::closeText, WS_TABSTOP, window_, closeId);
                break;
            case Design::Control::aboutButton:
                aboutButton_ = control(L"BUTTON", Design::aboutText, WS_TABSTOP, window_, aboutId);
                break;
        }
    }
    // The labels come last, with id 0 and no WS_TABSTOP, so the keyboard never stops on them.
    filesLabel_ = control(L"STATIC", Design::filesText, SS_LEFT | SS_NOPREFIX, window_, 0);
    footerLabel_ = control(L"STATIC", "", SS_CENTER, window_, 0);
}

// Runs at creation and again on each WM_DPICHANGED. It places the frame and every control, then
// remakes both fonts for the new resolution.
void MainWindow::layout(int dpi) {
    placeWindow(window_, Design::window, dpi);
    placeChild(driveList_, Design::driveList, dpi);
    placeChild(folderList_, Design::folderList, dpi);
    placeChild(filesLabel_, Design::filesLabel, dpi);
    placeChild(fileList_, Design::fileList, dpi);
    placeChild(aboutButton_, Design::aboutButton, dpi);
    placeChild(closeButton_, Design::closeButton, dpi);
    placeChild(makeMapButton_, Design::makeMapButton, dpi);
    placeChild(footerLabel_, Design::footerLabel, dpi);
    // A drop-down list's height is that of its list when open: room for the drives.
    const RECT drive = placeAt(Design::driveList, dpi);
    // For example, a drive list placed 21 pixels tall opens to 168 pixels, room for about seven
    // drives under the closed box.
    SetWindowPos(driveList_, nullptr, 0, 0, drive.right - drive.left,
                 8 * (drive.bottom - drive.top), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const HFONT plain = makeFont(chosenFaces().plain, kPlainPoints, dpi);
    const HFONT informal = makeFont(chosenFaces().informal, kInformalPoints, dpi);
    // Every child, the footer included, gets the plain font; the footer is then given the informal
    // one.
    setChildFonts(window_, plain);
    SendMessageW(footerLabel_, WM_SETFONT, reinterpret_cast<WPARAM>(informal), TRUE);
    // The new fonts are already set on the controls before the old ones are deleted, so no control
    // ever draws with a deleted font.
    DeleteObject(plain_);
    DeleteObject(informal_);
    plain_ = plain;
    informal_ = informal;
}

// The controls show the lists' state; a folder entry, a drive or a picture changes it.
void MainWindow::showLists() {
    showDrives();
    // Redraw is off while the rows are replaced and back on afterwards, and a single invalidation
    // repaints the list once.
    SendMessageW(folderList_, WM_SETREDRAW, FALSE, 0);
    SendMessageW(folderList_, LB_RESETCONTENT, 0, 0);
    const std::vector<FolderEntry> entries = folderEntries(lists_.folder);
    for (const FolderEntry& entry : entries)
        SendMessageW(folderList_, LB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(wideOf(entry.text).c_str()));
    SendMessageW(folderList_, LB_SETCURSEL, openRow(entries), 0);
    SendMessageW(folderList_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(folderList_, nullptr, TRUE);
    // fileFolder_ records which folder the file list shows. The list is emptied only when that
    // folder changes, so within the same folder showFiles keeps the selection.
    if (fileFolder_ != lists_.folder) {
        fileFolder_ = lists_.folder;
        SendMessageW(fileList_, LB_RESETCONTENT, 0, 0);
    }
    showFiles();
}

// The drive that equals lists_.drive is selected; when none matches, the box shows no selection.
void MainWindow::showDrives() {
    SendMessageW(driveList_, CB_RESETCONTENT, 0, 0);
    for (std::size_t i = 0; i < lists_.drives.size(); ++i) {
        const std::wstring text = wideOf(driveText(lists_.drives[i]));
        SendMessageW(driveList_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        if (lists_.drives[i] == lists_.drive)
            SendMessageW(driveList_, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
    }
}

// Lists the folder's pictures anew when they differ from those shown, keeping the selection.
void MainWindow::showFiles() {
    // Ticks that find the same names in the same order change nothing, so the user's selection and
    // scroll stay put. The list has no LBS_SORT, so row i is names[i]. For example, with a, b, c
    // shown, b selected and the folder now holding a and b, the list is refilled and row 1 (b) is
    // selected. If b is gone, nothing is.
    std::vector<std::wstring> names;
    for (const std::string& name : pictureNames(fileFolder_))
        names.push_back(wideOf(name));
    const auto count = static_cast<int>(SendMessageW(fileList_, LB_GETCOUNT, 0, 0));
    std::vector<std::wstring> shown;
    for (int i = 0; i < count; ++i)
        shown.push_back(itemText(fileList_, i, LB_GETTEXTLEN, LB_GETTEXT));
    if (names == shown) return;
    const auto selected = static_cast<int>(SendMessageW(fileList_, LB_GETCURSEL, 0, 0));
    const std::wstring kept = selected >= 0 ? shown[static_cast<std::size_t>(selected)] : L"";
    SendMessageW(fileList_, LB_RESETCONTENT, 0, 0);
    for (const std::wstring& name : names)
        SendMessageW(fileList_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    const auto again = std::ranges::find(names, kept);
    if (!kept.empty() && again != names.end())
        SendMessageW(fileList_, LB_SETCURSEL, static_cast<WPARAM>(again - names.begin()), 0);
}

void MainWindow::driveChosen() {
    // CB_GETCURSEL gives -1 when nothing is chosen, which the range check below turns away.
    const auto index = SendMessageW(driveList_, CB_GETCURSEL, 0, 0);
    if (index < 0 || static_cast<std::size_t>(index) >= lists_.drives.size()) return;
    const std::string drive = lists_.drives[static_cast<std::size_t>(index)];
    // Choosing the drive already shown does nothing.
    if (drive == lists_.drive) return;
    const std::optional<std::string> failure = chooseDrive(lists_, *drives_, drive);
    // Whether or not chooseDrive failed, the lists are redrawn from lists_ afterwards.
    if (failure) messageBox(window_, *failure, kDriveErrorTitle, false);
    showLists();
}

void MainWindow::folderChosen() {
    const auto row = SendMessageW(folderList_, LB_GETCURSEL, 0, 0);
    // The entries are rebuilt from the same folder that showLists listed, so a row index here
    // names the same entry as the row shown.
    const std::vector<FolderEntry> entries = folderEntries(lists_.folder);
    if (row < 0 || static_cast<std::size_t>(row) >= entries.size()) return;
    // A nonzero result leaves lists_ as it was; only a beep answers.
    if (ui::openFolder(lists_, *drives_, entries[static_cast<std::size_t>(row)].path) != 0) {
        MessageBeep(MB_OK);
        return;
    }
    showLists();
}

void MainWindow::startOn(const std::string& picture) {
    // openPicture moves lists_ to the picture's folder, and showLists then fills the file list
    // from it.
    const Expected<std::string, std::string> name = openPicture(lists_, *drives_, picture);
    showLists();
    // An exact match first: a folder may hold two names that differ only in case. Failing
    // that, the one name that differs only in case, as an ordinary Windows folder finds it.
    if (name) {
        const std::wstring wide = wideOf(*name);
        const auto count = static_cast<int>(SendMessageW(fileList_, LB_GETCOUNT, 0, 0));
        int caseless = -1;
        int caselessCount = 0;
        for (int row = 0; row < count; ++row) {
            const std::wstring text = itemText(fileList_, row, LB_GETTEXTLEN, LB_GETTEXT);
            if (text == wide) {
                SendMessageW(fileList_, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
                return;
            }
            // For example, if the list holds Map.png and map.png and the name is MAP.PNG,
            // caselessCount reaches 2, nothing is selected and the message follows.
            if (CompareStringOrdinal(text.c_str(), -1, wide.c_str(), -1, TRUE) == CSTR_EQUAL) {
                caseless = row;
                ++caselessCount;
            }
        }
        if (caselessCount == 1) {
            SendMessageW(fileList_, LB_SETCURSEL, static_cast<WPARAM>(caseless), 0);
            return;
        }
    }
    // An index of -1 clears any selection that showFiles kept.
    SendMessageW(fileList_, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    // Said once the window shows: started by dropping a picture on the program, it has no
    // console to say it on.
    startMessage_ = name ? noSuchPictureText(picture) : name.error();
    // Posted so that the box opens from the message loop, once the window is running, and not from
    // inside startup.
    PostMessageW(window_, kStartMessage, 0, 0);
}

void MainWindow::runWrapper() {
    // A second request while a run is in progress is ignored.
    if (running_) return;
    const auto row = SendMessageW(fileList_, LB_GETCURSEL, 0, 0);
    // With no row selected, the name passed on is empty.
    const std::string name =
        row < 0 ? std::string()
                : narrowOf(itemText(fileList_, static_cast<int>(row), LB_GETTEXTLEN, LB_GETTEXT));
    ui::runWrapper(*this, *host_, fileFolder_, name);
}

void MainWindow::beginRun() {
    running_ = true;
    focus_ = GetFocus();
    // Make Map and Close are disabled for the run; About stays usable.
    EnableWindow(makeMapButton_, FALSE);
    EnableWindow(closeButton_, FALSE);
}

void MainWindow::showCompletion(std::string_view text, std::string_view mapName,
                                const std::vector<std::string>& added) {
    host_->showCompletion(text, mapName, added);
}

void MainWindow::endRun() {
    EnableWindow(makeMapButton_, TRUE);
    EnableWindow(closeButton_, TRUE);
    running_ = false;
    // After a map the Status window's OK keeps the focus; otherwise it goes back where it was.
    const StatusWindow* status = host_->statusWindow();
    // When the Status window is showing, the focus is left on its OK button.
    if (status != nullptr && IsWindowVisible(status->window())) return;
    SetActiveWindow(window_);
    // The focus goes back to the control that had it when the run began, but only if that control
    // is still enabled.
    if (focus_ != nullptr && IsWindowEnabled(focus_)) SetFocus(focus_);
}

void MainWindow::showAbout() {
    // Made on first use and kept; later clicks only show it again.
    if (!about_) about_ = std::make_unique<AboutBox>(window_);
    about_->show();
}

// Reached through IDOK, which IsDialogMessageW sends for Enter.
void MainWindow::enterPressed() {
    // Enter on a list does what a double click does; on a button the button takes it.
    const HWND focus = GetFocus();
    if (focus == makeMapButton_ || focus == closeButton_ || focus == aboutButton_)
        SendMessageW(focus, BM_CLICK, 0, 0);
    // On the file list, Enter runs only when a row is selected.
    if (focus == fileList_ && SendMessageW(fileList_, LB_GETCURSEL, 0, 0) >= 0) runWrapper();
    if (focus == folderList_) folderChosen();
}

void MainWindow::command(int id, int notification) {
    switch (id) {
        case makeMapId:
            if (notification == BN_CLICKED) runWrapper();
            break;
        case closeId:
            // PostQuitMessage ends the message loop; the window itself is destroyed by the
            // destructor.
            if (notification == BN_CLICKED) PostQuitMessage(0);
            break;
        case aboutId:
            if (notification == BN_CLICKED) showAbout();
            break;
        case fileId:
            if (notification == LBN_DBLCLK) runWrapper();
            break;
        case folderId:
            if (notification == LBN_DBLCLK) folderChosen();
            break;
        case driveId:
            if (notification == CBN_DROPDOWN) {
                // The drives are listed afresh just before the box opens, so drives added since
                // the last look appear.
                refreshDrives(lists_, *drives_);
                showDrives();
            }
            if (notification == CBN_SELCHANGE) driveChosen();
            break;
        case IDOK:
            enterPressed();
            break;
        default:
            break;
    }
}

bool MainWindow::keyboardMessage(MSG& message) {
    // The About box is asked first, then the Status window, then the main window; the first that
    // handles the key takes it.
    if (about_ && IsDialogMessageW(about_->window(), &message)) return true;
    const StatusWindow* status = host_->statusWindow();
    if (status != nullptr && IsDialogMessageW(status->window(), &message)) return true;
    return IsDialogMessageW(window_, &message) != 0;
}

LRESULT MainWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            command(LOWORD(wParam), HIWORD(wParam));
            return 0;
        // The focus is saved only if it is one of this window's controls. Returning 0 instead of
        // calling DefWindowProcW leaves the focus to the code here.
        case WM_ACTIVATE:
            // As a dialog does: the focus leaves with the window and comes back where it was.
            if (LOWORD(wParam) == WA_INACTIVE) {
                if (const HWND focus = GetFocus(); focus != nullptr && IsChild(window_, focus))
                    lastFocus_ = focus;
            } else {
                // Before any focus has been saved, the Make Map button gets it.
                SetFocus(lastFocus_ != nullptr ? lastFocus_ : makeMapButton_);
            }
            return 0;
        case WM_TIMER:
            // While a run is in progress the file list is left unchanged.
            if (wParam == kFileWatchTimer && !running_) showFiles();
            return 0;
        case WM_CTLCOLORSTATIC: {
            const auto context = reinterpret_cast<HDC>(wParam);
            SetBkColor(context, colourOf(kWindowGrey));
            // Only the footer gets its own text colour; every static gets the grey background and
            // the grey brush.
            if (reinterpret_cast<HWND>(lParam) == footerLabel_)
                SetTextColor(context, colourOf(Design::footerColour));
            return reinterpret_cast<LRESULT>(greyBrush());
        }
        case WM_CTLCOLORBTN:
            return reinterpret_cast<LRESULT>(greyBrush());
        case WM_DPICHANGED:
            // HIWORD is the new vertical dpi. layout places the window from the design itself; the
            // rectangle suggested in lParam is not used.
            layout(HIWORD(wParam));
            return 0;
        case WM_GETMINMAXINFO: {
            // The frame can be dragged no smaller than the size that shows every control.
            const SIZE smallest =
                frameSize(window_, Design::smallest, static_cast<int>(GetDpiForWindow(window_)));
            reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {smallest.cx, smallest.cy};
            return 0;
        }
        // Closing quits the message loop rather than destroying the window here.
        case WM_CLOSE:
            PostQuitMessage(0);
            return 0;
        case kStartMessage:
            messageBox(window_, startMessage_, kNoPictureTitle, false);
            return 0;
        default:
            return DefWindowProcW(window_, message, wParam, lParam);
    }
}

}  // namespace quendral::ui::win32

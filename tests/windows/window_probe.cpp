// Drives quendral.exe from outside, as a user would, and reads its windows through the Win32
// API: window_probe QUENDRAL.exe FOLDER SCENARIO. FOLDER holds the test's pictures; quendral.exe
// starts in it. Each scenario prints what it found wrong and ends with status 1 if anything was.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "mapbuild/run.h"
#include "platform/wide_names.h"
#include "support/map_builder.h"
#include "ui/twips.h"
#include "ui/win32/look.h"
#include "ui/window_design.h"

namespace {

using namespace quendral;
using quendral::platform::narrow;
using quendral::platform::widen;

int failures = 0;

void check(bool good, const std::string& what) {
    if (!good) {
        std::printf("FAILED: %s\n", what.c_str());
        ++failures;
    }
}

struct Program {
    std::wstring exe;
    std::wstring folder;
    PROCESS_INFORMATION process{};
};

HWND waitFor(const std::function<HWND()>& find, int milliseconds = 15000) {
    for (int waited = 0; waited < milliseconds; waited += 50) {
        if (const HWND found = find(); found != nullptr) return found;
        Sleep(50);
    }
    return nullptr;
}

// Whether the window (none counts as gone) is hidden within a few seconds: a loaded machine
// may take a while to act on a click or a key.
bool goneSoon(HWND window) {
    for (int waited = 0; waited < 5000; waited += 50) {
        if (window == nullptr || !IsWindowVisible(window)) return true;
        Sleep(50);
    }
    return false;
}

HWND visibleWindow(const wchar_t* type, const wchar_t* title = nullptr) {
    const HWND found = FindWindowW(type, title);
    return found != nullptr && IsWindowVisible(found) ? found : nullptr;
}

bool launch(Program& program, const std::wstring& arguments) {
    std::wstring line = L"\"" + program.exe + L"\" " + arguments;
    STARTUPINFOW start{};
    start.cb = sizeof start;
    return CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          program.folder.c_str(), &start, &program.process) != 0;
}

bool ended(Program& program, int milliseconds = 10000) {
    return WaitForSingleObject(program.process.hProcess, static_cast<DWORD>(milliseconds)) ==
           WAIT_OBJECT_0;
}

std::string textOf(HWND window) {
    DWORD_PTR length = 0;
    SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_BLOCK, 5000, &length);
    std::wstring text(length + 1, L'\0');
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                        SMTO_BLOCK, 5000, nullptr);
    return narrow(text.c_str());
}

HWND focusOf(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
    return info.hwndFocus;
}

std::vector<HWND> childrenOf(HWND window) {
    std::vector<HWND> children;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM list) -> BOOL {
            auto& found = *reinterpret_cast<std::vector<HWND>*>(list);
            if (found.empty() || GetParent(child) == GetParent(found.front()))
                found.push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    return children;
}

HWND childWithText(HWND window, const std::string& text) {
    for (const HWND child : childrenOf(window)) {
        if (textOf(child) == text) return child;
    }
    return nullptr;
}

// The Status window's OK, the one button beside the bar, the text and the added lines, once
// it shows at the end of the run; null if it does not.
HWND okAtRunEnd(HWND status) {
    HWND ok = nullptr;
    for (const HWND part : childrenOf(status)) {
        wchar_t type[16] = {};
        GetClassNameW(part, type, 16);
        if (std::wstring{type} == L"Button") ok = part;
    }
    return waitFor([&] { return IsWindowVisible(ok) ? ok : nullptr; });
}

void key(WORD code) {
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_KEYBOARD;
    inputs[0].ki.wVk = inputs[1].ki.wVk = code;
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, inputs, sizeof(INPUT));
    Sleep(300);
}

// A click, or two, at the middle of the window or at a point of its inner area.
void click(HWND window, int clicks = 1, POINT at = {-1, -1}) {
    RECT inner;
    GetClientRect(window, &inner);
    POINT point = at.x < 0 ? POINT{inner.right / 2, inner.bottom / 2} : at;
    ClientToScreen(window, &point);
    // As a user does, click once the window is there to be clicked: on a loaded machine a
    // window that counts as visible may still be on its way to the screen.
    waitFor([&] { return WindowFromPoint(point) == window ? window : nullptr; }, 5000);
    // Each event carries the point: a cursor moved on its own may be moved back by the window
    // system before the button goes down.
    const auto event = [&](DWORD what) {
        INPUT input{};
        input.type = INPUT_MOUSE;
        input.mi.dx = MulDiv(point.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
        input.mi.dy = MulDiv(point.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
        input.mi.dwFlags = what | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        return input;
    };
    INPUT move = event(0);
    SendInput(1, &move, sizeof(INPUT));
    Sleep(300);
    for (int i = 0; i < clicks; ++i) {
        INPUT inputs[2] = {event(MOUSEEVENTF_LEFTDOWN), event(MOUSEEVENTF_LEFTUP)};
        SendInput(2, inputs, sizeof(INPUT));
        Sleep(clicks > 1 ? 50 : 300);
    }
    Sleep(300);
}

HWND mainWindow() {
    return visibleWindow(L"QuendralMain");
}

// The run's message box with this title; its text is in the static control 0xFFFF.
HWND messageBoxTitled(const std::string& title) {
    return waitFor([&] { return visibleWindow(L"#32770", widen(title).c_str()); });
}

// Clicks the box's button once the box is up and in front, and waits for the box to go.
void answer(HWND box, int button) {
    Sleep(500);
    SetForegroundWindow(box);
    Sleep(200);
    click(GetDlgItem(box, button));
    if (waitFor([box] { return IsWindow(box) ? nullptr : box; }, 5000) == nullptr) {
        std::printf("note: the click missed the box's button; pressed it by message\n");
        PostMessageW(GetDlgItem(box, button), BM_CLICK, 0, 0);
        waitFor([box] { return IsWindow(box) ? nullptr : box; }, 5000);
    }
    Sleep(300);
}

std::string messageText(HWND box) {
    return textOf(GetDlgItem(box, 0xFFFF));
}

bool fileExists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

FILETIME writeTime(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data);
    return data.ftLastWriteTime;
}

// What the run itself says of a picture: the refusal's text and title, as a silent host sees it.
class QuietHost : public Host {
  public:
    void message(std::string_view text, std::string_view) override { said = text; }
    bool askOkCancel(std::string_view, std::string_view) override { return false; }
    void showProgress() override {}
    void showPhase(std::string_view) override {}
    void hideProgress() override {}
    void updateprogress(float) override {}
    std::uint32_t random() override { return 0; }
    std::string said;
};

std::wstring listText(HWND list, WPARAM row) {
    std::wstring text(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXTLEN, row, 0)) + 1, 0);
    SendMessageW(list, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text.data()));
    text.resize(text.size() - 1);
    return text;
}

// The names in a folder that match the pattern, as the folder holds them.
std::vector<std::wstring> namesIn(const std::wstring& folder, const std::wstring& pattern) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((folder + L"\\" + pattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        names.emplace_back(found.cFileName);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

bool inside(const RECT& outer, const RECT& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

void closeProgram(Program& program, HWND main) {
    PostMessageW(childWithText(main, "Close"), BM_CLICK, 0, 0);
    check(ended(program), "Close ends the program");
}

}  // namespace

void placesScenario(Program& program);
void keyboardScenario(Program& program);
void mouseScenario(Program& program);
void refusalScenario(Program& program);
void aboutScenario(Program& program);
void poseScenario(Program& program);
void namesScenario(Program& program);
void longNameScenario(Program& program);
void exactNameScenario(Program& program);
void missingNameScenario(Program& program);
void crowdedScenario(Program& program);
void crowdedSmallScenario(Program& program);

int main(int argc, char** argv) {
    if (argc != 4) {
        std::printf("Usage: window_probe QUENDRAL.exe FOLDER SCENARIO\n");
        return 2;
    }
    Program program{widen(argv[1]), widen(argv[2])};
    const std::map<std::string, void (*)(Program&)> scenarios{
        {"places", placesScenario},        {"keyboard", keyboardScenario},
        {"mouse", mouseScenario},          {"refusal", refusalScenario},
        {"about", aboutScenario},          {"pose", poseScenario},
        {"names", namesScenario},          {"long-name", longNameScenario},
        {"exact-name", exactNameScenario}, {"missing-name", missingNameScenario},
        {"crowded", crowdedScenario},      {"crowded-small", crowdedSmallScenario},
    };
    const auto scenario = scenarios.find(argv[3]);
    if (scenario == scenarios.end()) {
        std::printf("No scenario %s\n", argv[3]);
        return 2;
    }
    scenario->second(program);
    if (program.process.hProcess != nullptr) {
        if (!ended(program, 0)) TerminateProcess(program.process.hProcess, 1);
        CloseHandle(program.process.hProcess);
        CloseHandle(program.process.hThread);
    }
    std::printf("%s: %d failure(s)\n", argv[3], failures);
    return failures == 0 ? 0 : 1;
}

// Each control where MainWindowDesign puts it at the window's resolution, the texts and titles, the
// keyboard order from "Make Civ2 map", and Close ending the program.
void placesScenario(Program& program) {
    using Design = ui::MainWindowDesign;
    check(launch(program, L""), "quendral.exe starts");
    const HWND main = waitFor(mainWindow);
    check(main != nullptr, "the main window shows");
    if (main == nullptr) return;
    check(textOf(main) == Design::title, "the main window's title");
    const int dpi = static_cast<int>(GetDpiForWindow(main));
    RECT inner;
    GetClientRect(main, &inner);
    const ui::PixelRect size = ui::pixels(Design::window, dpi);
    check(inner.right == size.width && inner.bottom == size.height, "the window's inner size");
    RECT frame;
    GetWindowRect(main, &frame);
    check(frame.left == size.left && frame.top == size.top, "the window's place");

    struct Expected {
        std::string text;
        ui::TwipsRect place;
        bool wholeHeight;  // a drop-down list's box is as high as its font makes it
    };
    const Expected controls[] = {
        {std::string(Design::makeMapText), Design::makeMapButton, true},
        {"", Design::driveList, false},
        {"", Design::folderList, true},
        {"", Design::fileList, true},
        {std::string(Design::closeText), Design::closeButton, true},
        {std::string(Design::aboutText), Design::aboutButton, true},
        {std::string(Design::filesText), Design::filesLabel, true},
        {"", Design::footerLabel, true},
    };
    const std::vector<HWND> children = childrenOf(main);
    check(children.size() == std::size(controls), "the main window has its eight controls");
    for (std::size_t i = 0; i < std::min(children.size(), std::size(controls)); ++i) {
        RECT at;
        GetWindowRect(children[i], &at);
        MapWindowPoints(nullptr, main, reinterpret_cast<POINT*>(&at), 2);
        const ui::PixelRect want = ui::pixels(controls[i].place, dpi);
        const bool placed = at.left == want.left && at.top == want.top &&
                            at.right - at.left == want.width &&
                            (!controls[i].wholeHeight || at.bottom - at.top == want.height);
        check(placed, "control " + std::to_string(i) + " at its place");
        if (!controls[i].text.empty())
            check(textOf(children[i]) == controls[i].text,
                  "control " + std::to_string(i) + "'s text");
    }
    check(focusOf(main) == children.front(), "\"Make Civ2 map\" has the focus at the start");
    HWND next = children.front();
    for (std::size_t i = 1; i < Design::tabOrder.size(); ++i) {
        next = GetNextDlgTabItem(main, next, FALSE);
        check(next == children[i], "keyboard order, step " + std::to_string(i));
    }
    closeProgram(program, main);
}

// quendral.exe PICTURE opens on the picture selected; Enter on "Make Civ2 map" makes the map,
// the Status window's OK then has the focus, and Enter closes it.
void keyboardScenario(Program& program) {
    const std::wstring map = program.folder + L"\\world.mp";
    DeleteFileW(map.c_str());
    check(launch(program, L"world.bmp"), "quendral.exe starts");
    const HWND main = waitFor(mainWindow);
    if (main == nullptr) return check(false, "the main window shows");
    SetForegroundWindow(main);
    Sleep(300);
    const HWND files = childrenOf(main)[3];
    const auto row = SendMessageW(files, LB_GETCURSEL, 0, 0);
    check(row >= 0, "the picture of the command line is selected");
    key(VK_RETURN);
    const HWND status = waitFor([] { return visibleWindow(L"QuendralStatus"); });
    check(status != nullptr, "the Status window shows");
    if (status == nullptr) return;
    const HWND ok = okAtRunEnd(status);
    check(ok != nullptr, "the Status window's OK shows when the map is made");
    check(textOf(childrenOf(status)[1]).starts_with("Done!  "),
          "the Status window says the map is made");
    check(fileExists(map), "the map is made beside the picture");
    check(focusOf(status) == ok, "OK has the focus at the end of the run");
    key(VK_RETURN);
    check(goneSoon(status), "Enter on OK hides the Status window");

    // The file list follows its folder: a picture copied in shows up.
    const auto before = SendMessageW(files, LB_GETCOUNT, 0, 0);
    const std::wstring added = program.folder + L"\\added.bmp";
    CopyFileW((program.folder + L"\\world.bmp").c_str(), added.c_str(), FALSE);
    const bool shown =
        waitFor(
            [&] { return SendMessageW(files, LB_GETCOUNT, 0, 0) == before + 1 ? files : nullptr; },
            5000) != nullptr;
    check(shown, "a picture copied into the folder shows up in the file list");
    DeleteFileW(added.c_str());
    closeProgram(program, main);
}

// By mouse: a click on the picture and on "Make Civ2 map" with a map there already, the
// overwrite question answered Cancel (the map stays) and, after a double click, OK.
void mouseScenario(Program& program) {
    const std::wstring map = program.folder + L"\\world.mp";
    check(fileExists(map), "a map from an earlier run");
    const FILETIME before = writeTime(map);
    check(launch(program, L""), "quendral.exe starts");
    const HWND main = waitFor(mainWindow);
    if (main == nullptr) return check(false, "the main window shows");
    SetForegroundWindow(main);
    const std::vector<HWND> controls = childrenOf(main);
    const HWND files = controls[3];
    const int rowHeight = static_cast<int>(SendMessageW(files, LB_GETITEMHEIGHT, 0, 0));
    // The list is sorted: broken.bmp, then world.bmp.
    const POINT world{4, rowHeight + rowHeight / 2};
    click(files, 1, world);
    check(SendMessageW(files, LB_GETCURSEL, 0, 0) == 1, "a click selects the picture");
    click(controls[0]);
    HWND question = waitFor([] { return visibleWindow(L"#32770"); });
    check(question != nullptr, "the overwrite question shows");
    if (question == nullptr) return;
    check(messageText(question).find("world.mp") != std::string::npos,
          "the question names the map: " + messageText(question));
    answer(question, IDCANCEL);
    const FILETIME kept = writeTime(map);
    check(CompareFileTime(&before, &kept) == 0, "Cancel keeps the map");
    const HWND status = FindWindowW(L"QuendralStatus", nullptr);
    check(goneSoon(status), "Cancel hides the Status window");
    check(IsWindowEnabled(controls[0]) && IsWindowEnabled(controls[4]),
          "the buttons are enabled after the run");

    Sleep(1100);  // a file time finer than a second is not promised
    click(files, 2, world);
    question = waitFor([] { return visibleWindow(L"#32770"); });
    check(question != nullptr, "a double click asks again");
    if (question == nullptr) return;
    answer(question, IDOK);
    const HWND shown = waitFor([] { return visibleWindow(L"QuendralStatus"); });
    check(shown != nullptr && textOf(childrenOf(shown)[1]).starts_with("Done!  "),
          "OK replaces the map");
    const FILETIME after = writeTime(map);
    check(CompareFileTime(&before, &after) != 0, "the map was written again");
    closeProgram(program, main);
}

// A picture the run refuses: its message, as the run words it, then the Status window goes.
void refusalScenario(Program& program) {
    QuietHost quiet;
    const std::string picture = narrow(program.folder) + "\\broken.bmp";
    const RunOutcome expected = makemap(quiet, picture, RunOptions{});
    check(expected.refusal.has_value(), "the run refuses broken.bmp");
    if (!expected.refusal) return;
    check(launch(program, L"broken.bmp"), "quendral.exe starts");
    const HWND main = waitFor(mainWindow);
    if (main == nullptr) return check(false, "the main window shows");
    SetForegroundWindow(main);
    Sleep(300);
    key(VK_RETURN);
    const HWND box = messageBoxTitled(expected.refusal->title);
    check(box != nullptr, "the refusal's message box shows, titled as the run titles it");
    if (box == nullptr) return;
    check(messageText(box) == expected.refusal->text, "the refusal's text: " + messageText(box));
    key(VK_RETURN);
    const HWND status = FindWindowW(L"QuendralStatus", nullptr);
    check(goneSoon(status), "the Status window goes");
    closeProgram(program, main);
}

// "About" shows one About box with its texts and OK focused; Esc hides it and the next click
// brings the same box back; OK hides it.
void aboutScenario(Program& program) {
    using Design = ui::AboutBoxDesign;
    check(launch(program, L""), "quendral.exe starts");
    const HWND main = waitFor(mainWindow);
    if (main == nullptr) return check(false, "the main window shows");
    SetForegroundWindow(main);
    const HWND aboutButton = childWithText(main, "About");
    click(aboutButton);
    const HWND about = waitFor([] { return visibleWindow(L"QuendralAbout"); });
    check(about != nullptr, "\"About\" shows the About box");
    if (about == nullptr) return;
    check(textOf(about) == Design::title, "the About box's title");
    const std::vector<HWND> parts = childrenOf(about);
    check(parts.size() == 5, "the About box holds four texts and OK");
    if (parts.size() != 5) return;
    check(textOf(parts[0]) == Design::nameText &&
              textOf(parts[1]) == std::string("Version ") + QUENDRAL_EXPECTED_VERSION &&
              textOf(parts[2]) == ui::authorText() && textOf(parts[3]) == ui::contactText(),
          "the About box's texts");
    check(focusOf(about) == parts[4], "OK has the About box's focus");
    key(VK_ESCAPE);
    check(goneSoon(about), "Esc hides the About box");
    click(aboutButton);
    check(waitFor([] { return visibleWindow(L"QuendralAbout"); }) == about,
          "the next \"About\" shows the same box");
    // A user clicks once the box is drawn in front; the window system may map it a moment
    // after it counts as visible.
    SetForegroundWindow(about);
    Sleep(300);
    click(parts[4]);
    check(goneSoon(about), "OK hides the About box");
    closeProgram(program, main);
}

// Shows each window in turn for a screenshot: its frame's place goes into NAME.rect in the
// folder, and the window stays until the file is gone.
void pose(Program& program, HWND window, const std::wstring& name) {
    RECT frame;
    GetWindowRect(window, &frame);
    const std::wstring path = program.folder + L"\\" + name + L".rect";
    const std::string place = std::to_string(frame.right - frame.left) + "x" +
                              std::to_string(frame.bottom - frame.top) + "+" +
                              std::to_string(frame.left) + "+" + std::to_string(frame.top);
    const HANDLE file =
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, place.data(), static_cast<DWORD>(place.size()), &written, nullptr);
    CloseHandle(file);
    for (int waited = 0; waited < 30000 && fileExists(path); waited += 100)
        Sleep(100);
}

void poseScenario(Program& program) {
    check(launch(program, L"world.bmp"), "quendral.exe starts");
    const HWND main = waitFor(mainWindow);
    if (main == nullptr) return check(false, "the main window shows");
    Sleep(500);
    pose(program, main, L"main-window");
    click(childWithText(main, "About"));
    const HWND about = waitFor([] { return visibleWindow(L"QuendralAbout"); });
    if (about == nullptr) return check(false, "the About box shows");
    pose(program, about, L"about-box");
    key(VK_ESCAPE);
    SetForegroundWindow(main);
    Sleep(300);
    SetFocus(childrenOf(main)[0]);
    click(childrenOf(main)[0]);
    const HWND status = waitFor([] { return visibleWindow(L"QuendralStatus"); });
    if (status == nullptr) return check(false, "the Status window shows");
    Sleep(500);
    pose(program, status, L"progress-window");
    closeProgram(program, main);
}

// A picture named beyond ASCII, given on the command line, makes its map under its own name:
// UTF-16 at the system, UTF-8 inside.
// The windows of a run started from the keyboard on a copy of the test picture.
struct KeyedRun {
    HWND main = nullptr;
    HWND status = nullptr;  // null when the Status window did not show
};

// Copies world.bmp to NAME.bmp, starts quendral.exe with `argument` (the copy's name, as the
// command line gives it) and presses Enter in the main window.
KeyedRun runOnCopy(Program& program, const std::wstring& name, const std::wstring& argument) {
    CopyFileW((program.folder + L"\\world.bmp").c_str(),
              (program.folder + L"\\" + name + L".bmp").c_str(), FALSE);
    check(launch(program, argument), "quendral.exe starts");
    KeyedRun run;
    run.main = waitFor(mainWindow);
    if (run.main == nullptr) {
        check(false, "the main window shows");
        return run;
    }
    SetForegroundWindow(run.main);
    Sleep(300);
    key(VK_RETURN);
    run.status = waitFor([] { return visibleWindow(L"QuendralStatus"); });
    return run;
}

void namesScenario(Program& program) {
    const std::wstring name = L"\u00c4rger \u00f1\u6d77";
    const auto [main, status] = runOnCopy(program, name, L"\"" + name + L".bmp\"");
    if (main == nullptr) return;
    check(status != nullptr, "the Status window shows");
    if (status == nullptr) return closeProgram(program, main);
    const bool made =
        waitFor([&] {
            return fileExists(program.folder + L"\\" + name + L".mp") ? main : nullptr;
        }) != nullptr;
    check(made, "the map is made under the picture's name");
    // The text names the map once the run has ended, when OK shows.
    okAtRunEnd(status);
    // The text's lines break at the name's blank, each break standing for the blank.
    std::string shown = textOf(childrenOf(status)[1]);
    std::replace(shown.begin(), shown.end(), '\n', ' ');
    check(shown.find(narrow(name) + ".mp") != std::string::npos,
          "the Status window names the map: " + shown);
    closeProgram(program, main);
}

// A map name of 36 characters shows whole in the Status window, broken across the label's
// lines, each line as wide as the label at most; the label is tall enough for its lines, and OK
// stays below it inside the window.
void longNameScenario(Program& program) {
    const std::wstring name = L"Scenario_Ancient_Mediterranean_v2";
    const auto [main, status] = runOnCopy(program, name, name + L".bmp");
    if (main == nullptr) return;
    if (status == nullptr) return check(false, "the Status window shows");
    const std::vector<HWND> parts = childrenOf(status);
    const HWND label = parts[1];
    const HWND ok = okAtRunEnd(status);
    check(ok != nullptr, "OK shows at the end of the run");
    if (ok == nullptr) return closeProgram(program, main);
    const std::string shown = textOf(label);
    std::string unbroken = shown;
    std::erase(unbroken, '\n');
    check(shown.starts_with("Done!  ") && shown.ends_with("created."), "the words whole: " + shown);
    check(unbroken.find(narrow(name) + ".mp") != std::string::npos, "the name whole: " + shown);

    RECT room;
    GetClientRect(label, &room);
    const HDC context = GetDC(label);
    // The label's font, made again here: a font handle does not cross processes.
    const HFONT font = ui::win32::makeFont(ui::win32::chosenFaces().plain, ui::kPlainPoints,
                                           static_cast<int>(GetDpiForWindow(label)));
    const HGDIOBJ old = SelectObject(context, font);
    int lines = 0;
    int lineHeight = 0;
    for (std::size_t start = 0; start <= shown.size(); ++lines) {
        const std::size_t end = std::min(shown.find('\n', start), shown.size());
        const std::wstring line = widen(shown.substr(start, end - start));
        RECT box{0, 0, 0, 0};
        DrawTextW(context, line.c_str(), static_cast<int>(line.size()), &box,
                  DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
        check(box.right <= room.right, "line " + std::to_string(lines) + " fits the label");
        lineHeight = std::max(lineHeight, static_cast<int>(box.bottom));
        start = end + 1;
    }
    SelectObject(context, old);
    ReleaseDC(label, context);
    DeleteObject(font);
    check(lines >= 2 && room.bottom >= lines * lineHeight,
          std::to_string(lines) + " lines fit the label's height " + std::to_string(room.bottom));
    RECT text;
    RECT button;
    RECT inner;
    GetWindowRect(label, &text);
    GetWindowRect(ok, &button);
    MapWindowPoints(nullptr, status, reinterpret_cast<POINT*>(&text), 2);
    MapWindowPoints(nullptr, status, reinterpret_cast<POINT*>(&button), 2);
    GetClientRect(status, &inner);
    check(button.top >= text.bottom, "OK is below the text");
    check(button.bottom <= inner.bottom, "OK is inside the window");
    closeProgram(program, main);
}

// Started on a picture, quendral.exe selects the entry of exactly that name, and Enter makes
// that picture's map: the folder holds Isle.bmp and isle.bmp (made by the test's script: Wine
// keeps the case of names on Linux folders), which a list box's own search takes as one.
void exactNameScenario(Program& program) {
    check(launch(program, L"cases\\isle.bmp"), "quendral.exe starts");
    const HWND main = waitFor(mainWindow);
    if (main == nullptr) return check(false, "the main window shows");
    const HWND files = childrenOf(main)[3];
    check(SendMessageW(files, LB_GETCOUNT, 0, 0) == 2, "both pictures are listed");
    const auto row = SendMessageW(files, LB_GETCURSEL, 0, 0);
    check(row >= 0 && listText(files, static_cast<WPARAM>(row)) == L"isle.bmp",
          "the entry of exactly the name given is selected");
    SetForegroundWindow(main);
    Sleep(300);
    key(VK_RETURN);
    const HWND status = waitFor([] { return visibleWindow(L"QuendralStatus"); });
    check(status != nullptr && okAtRunEnd(status) != nullptr, "the run ends with OK");
    check(namesIn(program.folder + L"\\cases", L"*.mp") == std::vector<std::wstring>{L"isle.mp"},
          "the map made is that of the picture given");
    closeProgram(program, main);
}

// A picture that is not there is said in a message box as the window opens, and nothing is
// selected.
void missingNameScenario(Program& program) {
    check(launch(program, L"cases\\absent.bmp"), "quendral.exe starts");
    const HWND box = messageBoxTitled("Error");
    check(box != nullptr, "a message box says the picture is not there");
    if (box == nullptr) return;
    check(messageText(box) ==
              "Could not select cases\\absent.bmp: its folder holds no picture of that name.",
          "the message names the picture: " + messageText(box));
    answer(box, IDOK);
    const HWND main = waitFor(mainWindow);
    if (main == nullptr) return check(false, "the main window shows");
    check(SendMessageW(childrenOf(main)[3], LB_GETCURSEL, 0, 0) == LB_ERR, "nothing is selected");
    closeProgram(program, main);
}

// A map replaced over one whose 21 start positions lie outside the picture: a line for each
// dropped, and one more. The Status window stays on the screen's working area less a margin,
// its lines show whole or scroll to the last, and OK shows on the screen and has the focus. On
// a small screen (`small`: the test's script makes the desktop 1024 x 600) the lines must
// scroll.
void crowded(Program& program, bool small) {
    testing::MapBuilder old;
    std::vector<std::pair<int, int>> places;
    for (int slot = 0; slot < 21; ++slot)
        places.emplace_back(200 + 2 * slot, 100);
    old.starts = testing::starts(places);
    const std::string bytes = old.bytes();
    const HANDLE file = CreateFileW((program.folder + L"\\crowded.mp").c_str(), GENERIC_WRITE, 0,
                                    nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    const HWND main = runOnCopy(program, L"crowded", L"crowded.bmp").main;
    if (main == nullptr) return;
    const HWND question = messageBoxTitled("Overwrite?");
    check(question != nullptr, "the overwrite question shows");
    if (question == nullptr) return closeProgram(program, main);
    answer(question, IDOK);
    const HWND status = waitFor([] { return visibleWindow(L"QuendralStatus"); });
    const HWND ok = status == nullptr ? nullptr : okAtRunEnd(status);
    check(ok != nullptr, "OK shows at the end of the run");
    if (ok == nullptr) return closeProgram(program, main);

    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(status, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    RECT frame;
    RECT button;
    GetWindowRect(status, &frame);
    GetWindowRect(ok, &button);
    const int margin =
        ui::twips(ui::StatusWindowDesign::screenMargin, static_cast<int>(GetDpiForWindow(status)));
    check(inside(work, frame), "the Status window lies on the screen's working area");
    check(frame.bottom - frame.top <= work.bottom - work.top - margin,
          "the Status window is no taller than the working area less the margin: " +
              std::to_string(frame.bottom - frame.top));
    check(inside(frame, button), "OK lies on the Status window, on the screen");
    check(focusOf(status) == ok, "OK has the focus");

    const HWND pane = childrenOf(status)[2];
    const HWND lines = GetWindow(pane, GW_CHILD);
    const std::string text = textOf(lines);
    check(std::count(text.begin(), text.end(), '\n') + 1 == 22, "22 added lines: " + text);
    RECT room;
    RECT all;
    GetWindowRect(pane, &room);
    GetWindowRect(lines, &all);
    const bool scrolls = all.bottom - all.top > room.bottom - room.top;
    check(scrolls == ((GetWindowLongW(pane, GWL_STYLE) & WS_VSCROLL) != 0),
          "the lines have a scroll bar when they do not fit their room");
    check(!small || scrolls, "on the small screen the lines scroll");
    SendMessageW(pane, WM_VSCROLL, SB_BOTTOM, 0);
    GetWindowRect(lines, &all);
    check(all.bottom == room.bottom, "scrolled to the end, the last line shows at the bottom");
    closeProgram(program, main);
}

void crowdedScenario(Program& program) {
    crowded(program, false);
}

void crowdedSmallScenario(Program& program) {
    crowded(program, true);
}

#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "app/arguments.h"
#include "ui/win32/look.h"
#include "ui/win32/main_window.h"

// quendral.exe: the window program. Its arguments come in UTF-16 and are UTF-8 inside.
namespace {

std::vector<std::string> argumentsOf(const wchar_t* commandLine) {
    int count = 0;
    wchar_t** words = CommandLineToArgvW(commandLine, &count);
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i)
        arguments.push_back(quendral::ui::win32::narrowOf(words[i]));
    LocalFree(words);
    return arguments;
}

// A window program has no console: its help and its version go to its output when that was
// given (redirected to a file or a pipe), otherwise into a box. The box stands in for the
// console it was started from too: attached to it, the lines would land amid the shell's
// prompt, which does not wait for a window program.
void say(const std::string& text, UINT icon) {
    const HANDLE output =
        GetStdHandle(icon == MB_ICONINFORMATION ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    if (output != nullptr && output != INVALID_HANDLE_VALUE &&
        GetFileType(output) != FILE_TYPE_UNKNOWN) {
        std::string line;
        for (const char c : text + "\n")
            line += c == '\n' ? std::string{"\r\n"} : std::string{c};
        DWORD written = 0;
        WriteFile(output, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
        return;
    }
    MessageBoxW(nullptr, quendral::ui::win32::wideOf(text).c_str(), L"QUENDRAL", MB_OK | icon);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
    using quendral::app::Arguments;
    const Arguments arguments = quendral::app::parseArguments(argumentsOf(GetCommandLineW()));
    if (arguments.action == Arguments::Action::help) {
        say(quendral::app::helpText(), MB_ICONINFORMATION);
        return 0;
    }
    if (arguments.action == Arguments::Action::version) {
        say(quendral::app::versionText(), MB_ICONINFORMATION);
        return 0;
    }
    if (arguments.action == Arguments::Action::usage) {
        say(quendral::app::kUsage, MB_ICONWARNING);
        return 2;
    }
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);

    quendral::ui::win32::MainWindow window;
    if (!arguments.picture.empty()) window.startOn(arguments.picture);
    ShowWindow(window.window(), show);
    UpdateWindow(window.window());

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (window.keyboardMessage(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

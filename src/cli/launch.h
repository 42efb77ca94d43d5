#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quendral::cli {

// What the command line asks of the console it runs in. The entry point answers with the
// system's console layer (console.h); the tests answer in its place.
struct ConsoleQuery {
    std::function<bool()> ownConsole;  // whether the console window closes as the program ends
    std::function<void()> waitForKey;
    std::function<bool()> inputIsConsole;  // whether standard input is the console's keyboard
    std::function<std::optional<std::string>()> readLine;  // a line typed; nothing at its end
};

// What the command line does around its work, for the way it was started.
struct Launch {
    bool usage = false;    // show the usage, not the usage error "no picture given"
    bool wait = false;     // end by asking for a key, and wait for it
    bool dropped = false;  // files dropped on the program: a map becomes its picture
    bool ask = false;      // ask before replacing a file, where no --force can be given
};

// Pictures dropped on the program in Explorer arrive as its arguments, in a console window
// of its own that closes as the program ends: there it waits for a key before it ends, and
// started with no argument (a double click) it shows its usage. In a console of someone
// else's it ends at once, as ever. Either way the exit status is as without the window. In its
// own window it asks before it replaces a file, when its keyboard is standard input.
Launch launchFor(int arguments, const ConsoleQuery& console);

// The last line in a window of the program's own.
inline constexpr std::string_view kPressAnyKey = "Press any key to close this window.";

// What the usage says first in a window of the program's own.
inline constexpr std::string_view kDropPictures =
    "To make maps, drop pictures (.bmp) on quendral-convert.exe in Explorer, or name them in a "
    "console:\n\n";

}  // namespace quendral::cli

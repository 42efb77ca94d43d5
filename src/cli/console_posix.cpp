// The console layer on POSIX systems: a terminal takes the program's bytes as they are.
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>

#include "cli/console.h"

namespace quendral::cli {

struct ConsoleStreams::Saved {};

ConsoleStreams::ConsoleStreams() = default;

ConsoleStreams::~ConsoleStreams() = default;

bool erroristerminal() {
    return ::isatty(STDERR_FILENO) == 1;
}

int terminalcolumns() {
    winsize size{};
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    if (const char* text = std::getenv("COLUMNS")) {
        const int columns = std::atoi(text);
        if (columns > 0) return columns;
    }
    return 80;
}

std::string clearline(int /*width*/) {
    return "\r\033[K";
}

PathStyle systempathstyle() {
    return PathStyle::posix;
}

bool ownconsole() {
    return false;
}

// Never needed by the program itself, as no terminal is its own; a terminal hands over its
// keys a line at a time, so this waits for Enter.
void waitforkey() {
    if (::isatty(STDIN_FILENO) != 1) return;
    std::string line;
    std::getline(std::cin, line);
}

bool inputIsConsole() {
    return ::isatty(STDIN_FILENO) == 1;
}

std::optional<std::string> readLine() {
    std::string line;
    if (!std::getline(std::cin, line)) return std::nullopt;
    return line;
}

}  // namespace quendral::cli

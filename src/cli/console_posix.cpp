// The console layer on POSIX systems: a terminal takes the program's bytes as they are.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <iostream>

#include "cli/console.h"

namespace quendral::cli {

struct ConsoleStreams::Saved {};

// A standard stream started closed is held by a file that refuses writing: otherwise the
// first file the run opens would take its number, and messages would go into a map or a
// grid file. Writing to it fails, so what is lost there still counts as lost.
ConsoleStreams::ConsoleStreams() {
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(stream, F_GETFD) < 0 && errno == EBADF) {
            const int fileDescriptor = ::open("/dev/null", O_RDONLY);
            if (fileDescriptor >= 0 && fileDescriptor != stream)
                ::close(fileDescriptor);  // numbers are taken lowest first
        }
    }
}

ConsoleStreams::~ConsoleStreams() = default;

bool errorIsTerminal() {
    return ::isatty(STDERR_FILENO) == 1;
}

int terminalColumns() {
    winsize size{};
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    if (const char* text = std::getenv("COLUMNS")) {
        const int columns = std::atoi(text);
        if (columns > 0) return columns;
    }
    return 80;
}

std::string clearLine(int /*width*/) {
    return "\r\033[K";
}

bool ownConsole() {
    return false;
}

// Never needed by the program itself, as no terminal is its own; a terminal hands over its
// keys a line at a time, so this waits for Enter.
void waitForKey() {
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

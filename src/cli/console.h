#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/paths.h"

// The command line's console layer: what quendral-convert needs to know of the console it
// writes to and of the system's paths, answered by one file per system (console_posix.cpp,
// console_windows.cpp). Nothing else in the command line asks the system about them.
namespace quendral::cli {

using platform::PathStyle;

// Readies the standard streams for the console for as long as it lives; the entry point makes
// one before anything is written. On Windows, text for a console window goes to it as UTF-16
// (the program's UTF-8, whatever the console's code page), while a file or a pipe gets the
// bytes as they are; on POSIX a terminal takes the bytes, and nothing changes.
class ConsoleStreams {
  public:
    ConsoleStreams();
    ~ConsoleStreams();
    ConsoleStreams(const ConsoleStreams&) = delete;
    ConsoleStreams& operator=(const ConsoleStreams&) = delete;

  private:
    struct Saved;
    std::unique_ptr<Saved> saved_;
};

// Whether standard error is a terminal (a console window on Windows), where a progress line
// can be drawn and taken back.
bool errorIsTerminal();

// The width of the terminal standard error shows, or of $COLUMNS, or 80.
int terminalColumns();

// What returns the cursor to the start of a progress line `width` columns wide and blanks the
// line, to be written on standard error: an escape where the terminal knows it, blanks where
// it may not (a Windows console without virtual-terminal processing).
std::string clearLine(int width);

// Whether the console is the program's own: opened for it alone, so that its window closes as
// the program ends (on Windows, a program started from Explorer, as when pictures are dropped
// on it). Never on POSIX, where a terminal belongs to whoever started the program.
bool ownConsole();

// Waits for a key on the console, its earlier keys forgotten; returns at once when there is no
// console to read.
void waitForKey();

// Whether standard input is the console's keyboard, where a question can be answered; not a
// file or a pipe.
bool inputIsConsole();

// A line typed on standard input, without its end; nothing at the end of input.
std::optional<std::string> readLine();

}  // namespace quendral::cli

// The console layer on Windows: a console window is written in UTF-16, whatever its code
// page, and a program started from Explorer has a console window of its own, which closes
// as it ends.
#include <windows.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <streambuf>
#include <string_view>

#include "cli/console.h"
#include "platform/wide_names.h"

namespace quendral::cli {
namespace {

// Whether `handle` is a console window, not a file, a pipe or the NUL device.
bool isConsole(HANDLE handle) {
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode);
}

// How many bytes of `text` make whole UTF-8 characters: all but the start of a character that
// the text cuts short.
std::size_t wholeCharacters(std::string_view text) {
    for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
        const auto b = static_cast<unsigned char>(text[text.size() - back]);
        if ((b & 0xC0) == 0x80) continue;  // a continuation byte: its lead lies further back
        const std::size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        return length > back ? text.size() - back : text.size();
    }
    return text.size();
}

// Writes the program's UTF-8 to a console window as UTF-16, a whole character at a time.
// Bytes that are not UTF-8 show as U+FFFD (printable() has escaped them already).
class ConsoleBuffer : public std::streambuf {
  public:
    explicit ConsoleBuffer(HANDLE console) : console_(console) {
        setp(buffer_.data(), buffer_.data() + buffer_.size());
    }
    ~ConsoleBuffer() override { (void)writeOut(true); }
    ConsoleBuffer(const ConsoleBuffer&) = delete;
    ConsoleBuffer& operator=(const ConsoleBuffer&) = delete;

  protected:
    int_type overflow(int_type c) override {
        if (!writeOut(false)) return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }

    int sync() override { return writeOut(false) ? 0 : -1; }

  private:
    // Writes what the buffer holds; the start of a character cut short stays for the next
    // write unless `all` is asked for.
    bool writeOut(bool all) {
        const std::string_view held(pbase(), static_cast<std::size_t>(pptr() - pbase()));
        const std::size_t whole = all ? held.size() : wholeCharacters(held);
        const std::wstring wide = platform::widen(held.substr(0, whole));
        bool written = true;
        for (std::size_t done = 0; written && done < wide.size();) {
            DWORD count = 0;
            written = ::WriteConsoleW(console_, wide.data() + done,
                                      static_cast<DWORD>(wide.size() - done), &count, nullptr) &&
                      count > 0;
            done += count;
        }
        const std::size_t rest = held.size() - whole;
        std::memmove(buffer_.data(), held.data() + whole, rest);
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        pbump(static_cast<int>(rest));
        return written;
    }

    HANDLE console_;
    std::array<char, 4096> buffer_{};
};

// A standard stream that writes to a console window for as long as it lives.
class ConsoleStream {
  public:
    ConsoleStream(std::ostream& stream, DWORD which) : stream_(stream) {
        const HANDLE handle = ::GetStdHandle(which);
        if (!isConsole(handle)) return;
        stream_.flush();
        buffer_ = std::make_unique<ConsoleBuffer>(handle);
        previous_ = stream_.rdbuf(buffer_.get());
    }
    ~ConsoleStream() {
        if (!buffer_) return;
        stream_.flush();
        stream_.rdbuf(previous_);
    }
    ConsoleStream(const ConsoleStream&) = delete;
    ConsoleStream& operator=(const ConsoleStream&) = delete;

  private:
    std::ostream& stream_;
    std::unique_ptr<ConsoleBuffer> buffer_;
    std::streambuf* previous_ = nullptr;
};

}  // namespace

struct ConsoleStreams::Saved {
    ConsoleStream out{std::cout, STD_OUTPUT_HANDLE};
    ConsoleStream errors{std::cerr, STD_ERROR_HANDLE};
};

ConsoleStreams::ConsoleStreams() : saved_(std::make_unique<Saved>()) {}

ConsoleStreams::~ConsoleStreams() = default;

bool errorIsTerminal() {
    return isConsole(::GetStdHandle(STD_ERROR_HANDLE));
}

int terminalColumns() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (::GetConsoleScreenBufferInfo(::GetStdHandle(STD_ERROR_HANDLE), &info)) {
        const int columns = info.srWindow.Right - info.srWindow.Left + 1;
        if (columns > 0) return columns;
    }
    if (const char* text = std::getenv("COLUMNS")) {
        const int columns = std::atoi(text);
        if (columns > 0) return columns;
    }
    return 80;
}

// Blanks, which every console shows as they are: the escape that clears a line needs
// virtual-terminal processing, which older consoles lack and a program would have to turn on
// (and off again) in a console it shares with its shell.
std::string clearLine(int width) {
    return '\r' + std::string(static_cast<std::size_t>(width > 0 ? width : 0), ' ') + '\r';
}

// A console started for a shell lists the shell too; one that Explorer opened for the
// program lists the program alone.
bool ownConsole() {
    std::array<DWORD, 2> processes{};
    return ::GetConsoleProcessList(processes.data(), static_cast<DWORD>(processes.size())) == 1;
}

// Any key but those pressed on the way to another one, or to another window (Shift, Ctrl, Alt,
// the Windows keys and the locks).
void waitForKey() {
    const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
    if (!isConsole(input)) return;
    (void)::FlushConsoleInputBuffer(input);
    for (;;) {
        INPUT_RECORD record{};
        DWORD count = 0;
        if (!::ReadConsoleInputW(input, &record, 1, &count) || count == 0) return;
        if (record.EventType != KEY_EVENT || !record.Event.KeyEvent.bKeyDown) continue;
        switch (record.Event.KeyEvent.wVirtualKeyCode) {
            case VK_SHIFT:
            case VK_CONTROL:
            case VK_MENU:
            case VK_LWIN:
            case VK_RWIN:
            case VK_CAPITAL:
            case VK_NUMLOCK:
            case VK_SCROLL:
                continue;
            default:
                return;
        }
    }
}

bool inputIsConsole() {
    return isConsole(::GetStdHandle(STD_INPUT_HANDLE));
}

std::optional<std::string> readLine() {
    std::string line;
    if (!std::getline(std::cin, line)) return std::nullopt;
    return line;
}

}  // namespace quendral::cli

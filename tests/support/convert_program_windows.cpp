// Starting quendral-convert on Windows: CreateProcessW with a command line that the C
// runtime splits back into the words the arguments hold, and the program's output in files.
// The program shares the test's console, if it has one.
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/convert_program.h"

namespace quendral::testing {
namespace {

// The words of an argument string as a POSIX shell splits it, without expanding anything:
// blanks part the words, '...' keeps what it holds, and "..." too but for \" and \\.
std::vector<std::string> shellWords(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\n') {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
            continue;
        }
        inWord = true;
        if (c == '\'') {
            const std::size_t end = text.find('\'', i + 1);
            word += text.substr(i + 1, end - i - 1);
            i = end == std::string::npos ? text.size() : end;
        } else if (c == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\' && i + 1 < text.size() &&
                    (text[i + 1] == '"' || text[i + 1] == '\\')) {
                    ++i;
                }
                word += text[i];
            }
        } else if (c == '\\' && i + 1 < text.size()) {
            word += text[++i];
        } else {
            word += c;
        }
    }
    if (inWord) words.push_back(word);
    return words;
}

// One word of a command line, quoted so that the C runtime reads it back as it is.
std::wstring quoted(const std::wstring& word) {
    if (!word.empty() && word.find_first_of(L" \t\n\v\"") == std::wstring::npos) return word;
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : word) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes count double before a quote, which itself takes one more.
        out.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(2 * backslashes, L'\\');
    return out + L'"';
}

HANDLE inheritable(const std::string& path, DWORD access, DWORD disposition) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return ::CreateFileW(pathOf(path).c_str(), access,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit,
                         disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

std::string unixLines(std::string text) {
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.erase(at, 1);
    return text;
}

}  // namespace

Started start(const TemporaryDirectory& directory, const std::string& arguments,
              const std::string& tag) {
    const std::string capture = directory.folder() + "." + tag;
    const std::wstring program = pathOf(QUENDRAL_CONVERT).wstring();
    std::wstring line = quoted(program);
    for (const std::string& word : shellWords(arguments))
        line += L" " + quoted(pathOf(word).wstring());
    const HANDLE in = inheritable("NUL", GENERIC_READ, OPEN_EXISTING);
    const HANDLE out = inheritable(capture + ".out", GENERIC_WRITE, CREATE_ALWAYS);
    const HANDLE err = inheritable(capture + ".err", GENERIC_WRITE, CREATE_ALWAYS);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION made{};
    const std::wstring folder = directory.path().wstring();
    const BOOL started = ::CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0,
                                          nullptr, folder.c_str(), &startup, &made);
    const DWORD error = started ? 0 : ::GetLastError();
    for (const HANDLE h : {in, out, err}) {
        if (h != INVALID_HANDLE_VALUE) ::CloseHandle(h);
    }
    if (!started) return {0, false, error};
    ::CloseHandle(made.hThread);
    return {reinterpret_cast<std::intptr_t>(made.hProcess)};
}

ProgramResult finish(const TemporaryDirectory& directory, Started& run, const std::string& tag) {
    // The loader's code for a process that failed before its own code ran.
    constexpr DWORD kNotStarted = 0xC0000142;  // STATUS_DLL_INIT_FAILED
    const auto process = reinterpret_cast<HANDLE>(run.process);
    DWORD code = 0;
    const bool ended = process != nullptr &&
                       ::WaitForSingleObject(process, INFINITE) == WAIT_OBJECT_0 &&
                       ::GetExitCodeProcess(process, &code);
    if (process != nullptr) ::CloseHandle(process);
    const std::string capture = directory.folder() + "." + tag;
    ProgramResult r;
    // A program killed, or ended by an exception, did not end by itself.
    r.status = ended && !run.stopped && code < 0xC0000000 ? static_cast<int>(code) : -1;
    r.started = process != nullptr && !(ended && code == kNotStarted);
    if (process == nullptr) {
        r.why = "the system did not start it (error " + std::to_string(run.error) + ")";
    } else if (run.stopped) {
        r.why = "it was stopped";
    } else if (r.status == -1) {
        char text[32];
        std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(code));
        r.why = std::string("it ended with status ") + text;
    }
    run = {};
    // Line ends aside: the tests expect what the program says, not how Windows ends lines.
    r.out = unixLines(TemporaryDirectory::readFile(capture + ".out"));
    r.err = unixLines(TemporaryDirectory::readFile(capture + ".err"));
    std::filesystem::remove(pathOf(capture + ".out"));
    std::filesystem::remove(pathOf(capture + ".err"));
    return r;
}

void stop(Started& run) {
    if (run.process == 0) return;
    ::TerminateProcess(reinterpret_cast<HANDLE>(run.process), 1);
    run.stopped = true;
}

}  // namespace quendral::testing

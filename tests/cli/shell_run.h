#pragma once

// quendral-convert run through the shell where POSIX things are at hand: as another user,
// with /proc hidden, with standard streams redirected.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace quendral::testing {

struct ShellResult {
    int status = -1;     // the exit status, or -1 when the command did not end by itself
    std::string output;  // standard output and error together
};

// `text` as one word for the shell.
inline std::string shellWord(const std::string& text) {
    std::string word = "'";
    for (const char c : text)
        word += c == '\'' ? std::string{"'\\''"} : std::string(1, c);
    return word + "'";
}

inline ShellResult runShell(const std::string& command) {
    ShellResult result;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return result;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        result.output += buffer;
    const int raw = ::pclose(pipe);
    if (WIFEXITED(raw)) result.status = WEXITSTATUS(raw);
    return result;
}

// Whether the programs are built under AddressSanitizer, whose leak check reads /proc itself.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif

// The command run where the system has no /proc, as in a chroot or a sandbox: in a mount
// namespace of its own with an empty folder over /proc. Empty when this cannot be done here
// (not root, no namespaces, or a sanitizer that cannot run without /proc).
inline std::string withoutProc(const std::string& command) {
    if (kSanitized || ::geteuid() != 0 || runShell("unshare --mount true").status != 0) return {};
    return "unshare --mount sh -c " +
           shellWord("mount -t tmpfs none /proc && test ! -e /proc/self && " + command);
}

}  // namespace quendral::testing

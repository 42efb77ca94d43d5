#include "cli/preview_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

extern char** environ;

namespace quendral::cli {
namespace {

constexpr std::string_view kPreviewProgram = "quendral-preview";

// The folder the running program lies in; empty when the system cannot say (no /proc), as
// the current folder is no stand-in: a program found there could be anyone's.
std::string programfolder() {
    std::array<char, 4096> path{};
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0) return {};
    const std::string program(path.data(), static_cast<std::size_t>(length));
    return program.substr(0, program.rfind('/'));
}

// Beside this program in a build, under ../lib/<architecture>/quendral once installed.
std::string findprogram() {
    const std::string home = programfolder();
    if (home.empty()) return {};
    for (const std::string& folder : {home, home + "/" QUENDRAL_MODULE_DIR}) {
        std::string path = folder + "/" + std::string{kPreviewProgram};
        if (::access(path.c_str(), X_OK) == 0) return path;
    }
    return {};
}

// Runs `argv`, with its standard error read into `errors`; its exit status, or -1.
int runcapturing(std::array<char*, 6>& argv, std::string& errors) {
    int pipefd[2];
    if (::pipe2(pipefd, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, pipefd[1], STDERR_FILENO);
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(pipefd[1]);
    if (spawned != 0) {
        ::close(pipefd[0]);
        errors = std::strerror(spawned);
        return -1;
    }
    std::array<char, 4096> buffer{};
    for (ssize_t n; (n = ::read(pipefd[0], buffer.data(), buffer.size())) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        errors.append(buffer.data(), static_cast<std::size_t>(n));
    }
    ::close(pipefd[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

Expected<void, std::string> writepreviewfile(const std::string& mappath, const std::string& pngpath,
                                             PreviewStyle style, bool replace) {
    std::string program = findprogram();
    if (program.empty()) {
        return Unexpected{"Could not write " + pngpath + ": the preview program " +
                          std::string{kPreviewProgram} + " is missing."};
    }
    std::string map = mappath, png = pngpath;
    std::string stylename{previewstylename(style)};
    std::string mode = replace ? "replace" : "keep";
    std::array<char*, 6> argv{program.data(),   map.data(),  png.data(),
                              stylename.data(), mode.data(), nullptr};
    std::string errors;
    const int status = runcapturing(argv, errors);
    // A preview is reported as made only when there is one to see.
    if (status == 0 && ::access(pngpath.c_str(), F_OK) == 0) return {};
    while (!errors.empty() && errors.back() == '\n')
        errors.pop_back();
    if (errors.empty()) errors = "Could not write " + pngpath + ": the preview program failed.";
    return Unexpected{errors};
}

}  // namespace quendral::cli

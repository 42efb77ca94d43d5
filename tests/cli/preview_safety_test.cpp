// --preview as a careful user would try it: a preview is written as every output is.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "cli/safety.h"
#include "cli/shell_run.h"
#include "support/convert_program.h"
#include "support/temp_dir.h"

namespace quendral {
namespace {

namespace fs = std::filesystem;
using testing::convert;
using testing::runShell;
using testing::safetyPicture;
using testing::shellWord;
using testing::TemporaryDirectory;

// Fills the pipe's room, so that the next write to it waits until the pipe is read. Returns
// the bytes it took.
std::size_t fill(int pipeEnd) {
    ::fcntl(pipeEnd, F_SETFL, O_NONBLOCK);
    std::size_t filled = 0;
    const std::string chunk(4096, '.');
    for (const std::size_t size : {chunk.size(), std::size_t{1}}) {
        for (ssize_t n; (n = ::write(pipeEnd, chunk.data(), size)) > 0;)
            filled += static_cast<std::size_t>(n);
    }
    ::fcntl(pipeEnd, F_SETFL, 0);
    return filled;
}

// quendral-convert in `directory` with its standard error on a full pipe: a run says its first
// word there only once the map is in place, and waits on it, so `meanwhile` runs while the run
// is done and its preview not yet drawn. Then the pipe is read and the program waited for.
testing::ProgramResult convertHeldAfterTheMap(const TemporaryDirectory& directory,
                                              const std::string& arguments, const std::string& map,
                                              const std::function<void()>& meanwhile) {
    int ends[2];
    EXPECT_EQ(::pipe(ends), 0);
    const std::size_t filled = fill(ends[1]);
    const std::string out = directory.folder() + ".out";
    const std::string command = "cd " + shellWord(directory.folder()) + " && exec " +
                                shellWord(QUENDRAL_CONVERT) + " " + arguments + " > " +
                                shellWord(out) + " < /dev/null";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(ends[1], 2);
        ::close(ends[0]);
        ::close(ends[1]);
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(ends[1]);
    testing::ProgramResult r;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(directory.file(map)) && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    meanwhile();
    char buffer[4096];
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) != 0;) {
        if (n > 0) r.err.append(buffer, static_cast<std::size_t>(n));
        if (n < 0 && errno != EINTR) break;
    }
    ::close(ends[0]);
    int raw = 0;
    if (::waitpid(pid, &raw, 0) == pid && WIFEXITED(raw)) r.status = WEXITSTATUS(raw);
    r.err.erase(0, filled);
    r.out = TemporaryDirectory::readFile(out);
    fs::remove(out);
    return r;
}

// A preview that another program makes while the run works, like such a map, is replaced only
// with --force, and is otherwise kept and said; the map is made either way.
TEST(PreviewSafety, APreviewThatAppearsDuringTheRunIsReplacedOnlyWithForce) {
    for (const bool force : {false, true}) {
        SCOPED_TRACE(force ? "with --force" : "without --force");
        TemporaryDirectory directory;
        directory.write("isle.bmp", safetyPicture(16, 40, 30));
        const auto r = convertHeldAfterTheMap(
            directory, force ? "-q -f -p isle.bmp" : "-q -p isle.bmp", "isle.mp",
            [&] { directory.write("isle.preview.png", "theirs"); });
        const std::string warning = "isle.bmp: warning: one landmass only\n";
        if (force) {
            EXPECT_EQ(r.status, 0);
            EXPECT_EQ(r.err, warning);
            EXPECT_EQ(r.out, "Done!  isle.mp and isle.preview.png have been created.\n");
            EXPECT_EQ(directory.read("isle.preview.png").compare(0, 8, "\x89PNG\r\n\x1a\n"), 0);
        } else {
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.err, warning +
                                 "isle.bmp: isle.preview.png appeared while the picture was "
                                 "converted; kept (use --force to replace it).\n");
            EXPECT_EQ(r.out, "Done!  isle.mp has been created.\n");
            EXPECT_EQ(directory.read("isle.preview.png"), "theirs");
        }
        EXPECT_EQ(directory.names(),
                  (std::vector<std::string>{"isle.bmp", "isle.mp", "isle.preview.png"}));
    }
}

TEST(PreviewSafety, RemovesItsStaleTemporaryFiles) {
    TemporaryDirectory directory;
    directory.write("isle.bmp", safetyPicture(16, 40, 30));
    directory.write("isle.preview.png.tmp-Pp0Oo9", "left by a killed run");
    const testing::ProgramResult r = convert(directory, "-q -p isle.bmp");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(directory.names(),
              (std::vector<std::string>{"isle.bmp", "isle.mp", "isle.preview.png"}));
}

// Without /proc the preview, like the map, is written and replaced under a temporary name, and
// a quendral-preview in the current folder, as the program once ran, stays unrun.
TEST(PreviewSafety, PreviewsAreWrittenWithoutProc) {
    if (testing::withoutProc("true").empty())
        GTEST_SKIP() << "needs root, mount namespaces and no sanitizer";
    TemporaryDirectory directory;
    directory.write("isle.bmp", safetyPicture(17, 40, 30));
    directory.write("quendral-preview", "#!/bin/sh\ntouch ran\n");
    fs::permissions(directory.file("quendral-preview"), fs::perms::owner_all);
    const std::string in =
        "cd " + shellWord(directory.folder()) + " && " + shellWord(QUENDRAL_CONVERT);
    for (const char* arguments : {" -q -p isle.bmp", " -q -f -p isle.bmp"}) {
        const auto r = runShell(testing::withoutProc(in + arguments));
        EXPECT_EQ(r.status, 0) << arguments;
        EXPECT_EQ(r.output,
                  "isle.bmp: warning: one landmass only\n"
                  "Done!  isle.mp and isle.preview.png have been created.\n")
            << arguments;
    }
    const auto r = runShell(testing::withoutProc(in + " -q -f --preview=flat isle.mp"));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.output, "Done!  isle.preview.png has been created.\n");
    EXPECT_EQ(
        directory.names(),
        (std::vector<std::string>{"isle.bmp", "isle.mp", "isle.preview.png", "quendral-preview"}));
    EXPECT_EQ(directory.read("isle.preview.png").compare(0, 8, "\x89PNG\r\n\x1a\n"), 0);
}

}  // namespace
}  // namespace quendral

// Starting quendral-convert on POSIX systems: through the shell, which takes the arguments as
// they are written.
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/convert_program.h"

namespace quendral::testing {

// Output goes to files beside the folder, not in it: folder /tmp/quendral-test-12 with tag "run"
// gives /tmp/quendral-test-12.run.out and .run.err.
Started start(const TemporaryDirectory& directory, const std::string& arguments,
              const std::string& tag) {
    const std::string capture = directory.folder() + "." + tag;
    // exec makes the shell become the program, so the pid that finish waits for and stop kills is
    // the program's own. Standard input comes from /dev/null.
    const std::string command = "cd '" + directory.folder() + "' && exec '" QUENDRAL_CONVERT "' " +
                                arguments + " > '" + capture + ".out' 2> '" + capture +
                                ".err' < /dev/null";
    // A failed fork gives -1, which finish reports as a program that was never started.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return {pid};
}

ProgramResult finish(const TemporaryDirectory& directory, Started& run, const std::string& tag) {
    const auto pid = static_cast<pid_t>(run.process);
    int raw = 0;
    const bool waited = pid > 0 && ::waitpid(pid, &raw, 0) == pid;
    const std::string capture = directory.folder() + "." + tag;
    ProgramResult r;
    // -1 unless the program exited normally, for example when SIGKILL ended it.
    r.status = waited && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.started = pid > 0;
    if (!r.started) {
        r.why = "the system did not start it";
    } else if (waited && WIFSIGNALED(raw)) {
        r.why = "it was killed by signal " + std::to_string(WTERMSIG(raw));
    }
    r.out = TemporaryDirectory::readFile(capture + ".out");
    r.err = TemporaryDirectory::readFile(capture + ".err");
    std::filesystem::remove(capture + ".out");
    std::filesystem::remove(capture + ".err");
    // Clearing the run keeps a later stop from signalling a pid that has already been reaped.
    run = {};
    return r;
}

void stop(Started& run) {
    if (run.process > 0) ::kill(static_cast<pid_t>(run.process), SIGKILL);
    run.stopped = true;
}

}  // namespace quendral::testing

#pragma once

#include <cstdint>
#include <string>

#include "support/temp_dir.h"

// quendral-convert run as a user runs it: in a folder, with its output caught in files. Each
// system starts it its own way (convert_program_posix.cpp, convert_program_windows.cpp).
namespace quendral::testing {

struct ProgramResult {
    int status = -1;  // the exit status, or -1 when the program did not end by itself
    std::string out;
    std::string err;
    // False when the system could not start the program, so none of its code ran. Wine, like
    // Windows on a busy machine, now and then fails a process as it loads.
    bool started = true;
    std::string why;  // how the program ended when it did not end by itself
};

// A program started and not yet waited for.
struct Started {
    std::intptr_t process = 0;  // a process id, or on Windows the process's handle
    bool stopped = false;
    unsigned long error = 0;  // the system's error when it could not start the program
};

// Starts quendral-convert in `dir` with the arguments, given as a POSIX shell would take them
// (words, or quoted words), without waiting for it; its output goes to files beside `dir`
// named after `tag`.
Started start(const TemporaryDirectory& directory, const std::string& arguments,
              const std::string& tag);

// Waits for the program and takes its output.
ProgramResult finish(const TemporaryDirectory& directory, Started& run, const std::string& tag);

// Kills the program at once, as a crash or the user would.
void stop(Started& run);

// Runs quendral-convert in `dir` with the given arguments and waits for it. A start that the
// system failed is tried again: the program did nothing, so the test sees the run it asked for.
inline ProgramResult convert(const TemporaryDirectory& directory, const std::string& arguments) {
    ProgramResult r;
    for (int attempt = 0; attempt < 3; ++attempt) {
        Started run = start(directory, arguments, "run");
        r = finish(directory, run, "run");
        if (r.started) break;
    }
    return r;
}

}  // namespace quendral::testing

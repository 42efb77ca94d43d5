#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace quendral::testing {

struct ProgramResult {
    int status = -1;  // the exit status, or -1 when the program did not end by itself
    std::string out;
    std::string err;
};

// Runs quendral-convert in `dir` with the given arguments (already quoted for the shell).
inline ProgramResult convert(const TempDir& dir, const std::string& arguments) {
    const std::string capture = dir.path().string() + ".";
    const std::string command = "cd '" + dir.path().string() + "' && '" QUENDRAL_CONVERT "' " +
                                arguments + " > '" + capture + "out' 2> '" + capture +
                                "err' < /dev/null";
    const int raw = std::system(command.c_str());
    ProgramResult r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = TempDir::readfile(capture + "out");
    r.err = TempDir::readfile(capture + "err");
    std::filesystem::remove(capture + "out");
    std::filesystem::remove(capture + "err");
    return r;
}

}  // namespace quendral::testing

#pragma once

#include <string>

#include "format/expected.h"

namespace quendral::platform {

// What kept a file operation from working, beyond the system's own error.
enum class FileProblem {
    system,      // the system's error, in `reason`
    notRegular,  // a folder, a FIFO or a device where a file was expected
    linked,      // a link, a special file or a file with other names: not ours to write
    foreign,     // by its content or its owner, not a file of this tool's or this user's
    busy,        // another run holds it
    appeared,    // the name was free when the run began and is taken now
};

struct FileError {
    std::string operation;  // "open", "read", "create", "write", "delete", "replace"
    std::string path;
    std::string reason;  // the system's own words
    FileProblem problem = FileProblem::system;
};

using Status = Expected<void, FileError>;

// The failure of `operation` on `path` with the system error `error`, an errno value on every
// system (Windows' own codes are mapped to one), so that a failure reads the same everywhere.
Unexpected<FileError> systemFailure(const char* operation, const std::string& path, int error);

// A failure of `operation` on `path` that is ours to name, not the system's.
Unexpected<FileError> fileProblem(const char* operation, const std::string& path, FileProblem kind);

}  // namespace quendral::platform

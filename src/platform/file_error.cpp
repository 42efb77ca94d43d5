/*
 * Wraps file failures as Unexpected values: systemFailure keeps the system's own words for an
 * errno value, and fileProblem leaves the reason empty and names the kind instead.
 */
#include "platform/file_error.h"

#include <system_error>

namespace quendral::platform {

Unexpected<FileError> systemFailure(const char* operation, const std::string& path, int error) {
    return Unexpected{FileError{operation, path, std::generic_category().message(error)}};
}

Unexpected<FileError> fileProblem(const char* operation, const std::string& path,
                                  FileProblem kind) {
    return Unexpected{FileError{operation, path, "", kind}};
}

}  // namespace quendral::platform

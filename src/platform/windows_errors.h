#pragma once

#include <windows.h>

#include <string>

#include "platform/file_error.h"
#include "platform/native_file.h"

// Windows' error codes told as the errno values the rest of the program knows, so that a
// failure is said in the same words on every system.
namespace quendral::platform {

int errnoFor(DWORD error);

inline Unexpected<FileError> windowsFailure(const char* operation, const std::string& path,
                                            DWORD error = ::GetLastError()) {
    return systemFailure(operation, path, errnoFor(error));
}

inline HANDLE handleOf(NativeFile file) {
    return reinterpret_cast<HANDLE>(file);
}

inline NativeFile nativeOf(HANDLE handle) {
    return reinterpret_cast<NativeFile>(handle);
}

}  // namespace quendral::platform

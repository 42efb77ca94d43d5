#pragma once

#include <windows.h>

#include <string>

#include "platform/file_error.h"
#include "platform/native_file.h"

// Windows' error codes told as the errno values the rest of the program knows, so that a
// failure is said in the same words on every system.
namespace quendral::platform {

int errnofor(DWORD error);

inline Unexpected<FileError> windowsfailure(const char* operation, const std::string& path,
                                            DWORD error = ::GetLastError()) {
    return systemfailure(operation, path, errnofor(error));
}

inline HANDLE handleof(NativeFile file) {
    return reinterpret_cast<HANDLE>(file);
}

inline NativeFile nativeof(HANDLE handle) {
    return reinterpret_cast<NativeFile>(handle);
}

}  // namespace quendral::platform

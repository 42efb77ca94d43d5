/*
 * Reads a whole file through a handle that shares reading, writing and deleting, so a file that
 * another process still holds open can be read. A file that cannot be opened reads as empty.
 */
#include <windows.h>

#include <string>

#include "support/temp_dir.h"

namespace quendral::testing {

std::string readshared(const std::string& path) {
    const HANDLE file = ::CreateFileW(pathof(path).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    std::string bytes;
    char buffer[65536];
    DWORD got = 0;
    // Reading stops at end of file, where ReadFile succeeds with zero bytes, or at a failed read.
    while (::ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
        bytes.append(buffer, got);
    ::CloseHandle(file);
    return bytes;
}

}  // namespace quendral::testing

#include <windows.h>

#include "platform/wide_names.h"
#include "ui/drives.h"

namespace quendral::ui {

std::vector<std::string> LocalDrives::drives() const {
    // The roots as the system writes them ("C:\" and so on), each ended by a nul.
    std::wstring roots(GetLogicalDriveStringsW(0, nullptr), L'\0');
    roots.resize(GetLogicalDriveStringsW(static_cast<DWORD>(roots.size()), roots.data()));
    std::vector<std::string> drives;
    for (std::size_t start = 0; start < roots.size();) {
        const std::size_t end = roots.find(L'\0', start);
        const std::size_t stop = end == std::wstring::npos ? roots.size() : end;
        if (stop > start) drives.push_back(platform::narrow(roots.substr(start, stop - start)));
        start = stop + 1;
    }
    return drives;
}

int LocalDrives::openFolder(const std::string& folder) const {
    const std::wstring pattern = platform::widen(folder) + L"\\*";
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // An empty folder that can be read has nothing to find.
        return error == ERROR_FILE_NOT_FOUND ? 0 : static_cast<int>(error);
    }
    FindClose(search);
    return 0;
}

bool deviceUnavailable(int error) {
    switch (error) {
        case ERROR_NOT_READY:  // no disc in the drive
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_DEV_NOT_EXIST:
        case ERROR_BAD_NETPATH:
        case ERROR_NETNAME_DELETED:
        case ERROR_CRC:
        case ERROR_GEN_FAILURE:
            return true;
        default:
            return false;
    }
}

}  // namespace quendral::ui

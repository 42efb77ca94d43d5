#include <windows.h>

#include "platform/wide_names.h"
#include "ui/drives.h"

namespace quendral::ui {

std::vector<std::string> LocalDrives::drives() const {
    std::vector<std::string> roots;
    const DWORD letters = GetLogicalDrives();
    for (int letter = 0; letter < 26; ++letter) {
        if ((letters & (1u << letter)) != 0)
            roots.push_back(std::string(1, char('A' + letter)) + ":\\");
    }
    return roots;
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

// The run's folder on Windows, which has no calls that find a file by its folder's handle:
// files keep their whole paths, and the folder is held open sharing no deleting, so that no
// one can rename or delete it, or put a link in its place, while the run lasts.
#include <windows.h>

#include "platform/folder.h"
#include "platform/system_files.h"
#include "platform/wide_names.h"
#include "platform/windows_errors.h"

namespace quendral::platform {

Folder::Held::~Held() {
    ::CloseHandle(handleOf(handle));
}

Expected<Folder, FileError> Folder::of(const std::string& path, const char* operation) {
    std::string folder = path.substr(0, system::folderLength(path));
    // A drive alone ("C:") stands for the drive's working folder, as in "C:isle.bmp".
    if (folder.empty() || folder.back() == ':') folder += '.';
    // Backup semantics open a folder; others may go on reading and writing in it. A handle
    // that may only read attributes would bind no one to its sharing: this one may list.
    const HANDLE handle = ::CreateFileW(widen(folder).c_str(), FILE_LIST_DIRECTORY,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return windowsFailure(operation, path);
    Folder opened;
    opened.held_ = std::make_shared<const Held>(nativeOf(handle));
    return opened;
}

std::string Folder::nameOf(const std::string& path) const {
    return path;
}

}  // namespace quendral::platform

#include <dirent.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "ui/drives.h"
#include "ui/folder_entries.h"
#include "ui/mount_table.h"

namespace quendral::ui {

std::vector<std::string> LocalDrives::drives() const {
    std::ostringstream mounts;
    if (std::ifstream table("/proc/self/mounts"); table) mounts << table.rdbuf();
    const char* home = std::getenv("HOME");
    const std::string homeFolder = home != nullptr && *home != '\0' ? home : "/";
    return chooseDrives(mounts.str(), cleanFolder(homeFolder));
}

int LocalDrives::openFolder(const std::string& folder) const {
    DIR* directory = ::opendir(folder.c_str());
    if (directory == nullptr) return errno;
    ::closedir(directory);
    return 0;
}

bool deviceUnavailable(int error) {
    switch (error) {
        case ENOMEDIUM:
        case ENODEV:
        case ENXIO:
        case EIO:
        case ENOENT:  // an unmounted drive's folder is gone
        case ENOTDIR:
        case ENOTCONN:  // a user-space file system whose process has ended
        case ESTALE:    // a network share that went away
            return true;
        default:
            return false;
    }
}

}  // namespace quendral::ui

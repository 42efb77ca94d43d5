#include "ui/drives.h"

#include <dirent.h>

#include <QDir>
#include <QFile>
#include <cerrno>

#include "ui/mount_table.h"

namespace quendral::ui {

QStringList LocalDrives::drives() const {
    QFile table(QStringLiteral("/proc/self/mounts"));
    const QString mounts =
        table.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(table.readAll()) : QString();
    return choosedrives(mounts, QDir::homePath());
}

int LocalDrives::openfolder(const QString& folder) const {
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (dir == nullptr) return errno;
    ::closedir(dir);
    return 0;
}

bool deviceunavailable(int error) {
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

#include "ui/drives.h"

#include <dirent.h>

#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <cerrno>

namespace quendral::ui {

QStringList LocalDrives::drives() const {
    QStringList roots{QStringLiteral("/")};
    // Qt leaves out the pseudo file systems (proc, sysfs, ...); files mounted on their own,
    // as containers do, are no drives.
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        if (volume.isValid() && volume.isReady() && QFileInfo(root).isDir() &&
            !roots.contains(root)) {
            roots.append(root);
        }
    }
    std::sort(roots.begin() + 1, roots.end());
    return roots;
}

QString LocalDrives::driveof(const QString& folder) const {
    const QString root = QStorageInfo(folder).rootPath();
    return root.isEmpty() ? QStringLiteral("/") : root;
}

int LocalDrives::openfolder(const QString& folder) const {
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (dir == nullptr) return errno;
    ::closedir(dir);
    return 0;
}

bool deviceunavailable(int error) {
    return error == ENOMEDIUM || error == ENODEV || error == ENXIO || error == EIO;
}

}  // namespace quendral::ui

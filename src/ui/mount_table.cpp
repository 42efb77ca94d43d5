#include "ui/mount_table.h"

#include <QSet>
#include <algorithm>

namespace quendral::ui {
namespace {

struct Mount {
    QString device;
    QString point;
    QString type;
};

// Blanks, tabs, newlines and backslashes in a mount point are written as octal escapes.
QString unescape(const QString& field) {
    QString out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        bool ok = false;
        const int code = field.mid(i + 1, 3).toInt(&ok, 8);
        if (field[i] == QLatin1Char('\\') && i + 3 < field.size() && ok) {
            out += QChar(code);
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

std::vector<Mount> parse(const QString& text) {
    std::vector<Mount> mounts;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.size() < 3) continue;
        mounts.push_back({fields[0], unescape(fields[1]), fields[2]});
    }
    return mounts;
}

bool inside(const QString& path, QString folder) {
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    if (folder == QLatin1String("/")) return path.startsWith(folder);
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

// Kernel and system file systems, and read-only images such as snaps.
bool systemtype(const QString& type) {
    static const QSet<QString> kTypes{
        "autofs",  "binfmt_misc", "bpf",        "cgroup",        "cgroup2",        "configfs",
        "cramfs",  "debugfs",     "devpts",     "devtmpfs",      "efivarfs",       "erofs",
        "fusectl", "hugetlbfs",   "mqueue",     "nsfs",          "overlay",        "proc",
        "pstore",  "ramfs",       "rpc_pipefs", "securityfs",    "selinuxfs",      "squashfs",
        "sysfs",   "tmpfs",       "tracefs",    "fuse.snapfuse", "fuse.squashfuse"};
    return kTypes.contains(type);
}

bool usermount(const QString& point, const QString& home) {
    for (const char* place : {"/media", "/run/media", "/mnt"}) {
        if (inside(point, QLatin1String(place)) && point != QLatin1String(place)) return true;
    }
    return inside(point, home) && point != home;
}

bool offered(const Mount& mount, const QString& home) {
    return usermount(mount.point, home) && !systemtype(mount.type) &&
           !mount.point.contains(QLatin1String("/."));
}

}  // namespace

QStringList choosedrives(const QString& mounts, const QString& home) {
    const std::vector<Mount> table = parse(mounts);
    QString homedrive;
    for (const Mount& mount : table) {
        if (inside(home, mount.point) && mount.point.size() > homedrive.size())
            homedrive = mount.point;
    }
    QStringList drives;
    QSet<QString> devices;
    for (const Mount& mount : table) {
        if (mount.point == QLatin1String("/")) devices.insert(mount.device);
    }
    for (const Mount& mount : table) {
        const bool ishome = mount.point == homedrive;
        if (mount.point == QLatin1String("/") || drives.contains(mount.point)) continue;
        if (!ishome && !offered(mount, home)) continue;
        // A second mount of a listed file system (a bind mount) shows the same files again;
        // the home folder's file system is listed whatever it shares.
        if (devices.contains(mount.device) && !ishome) continue;
        devices.insert(mount.device);
        drives.append(mount.point);
    }
    drives.sort();
    drives.prepend(QStringLiteral("/"));
    return drives;
}

QString driveholding(const QStringList& drives, const QString& folder) {
    QString best;
    for (const QString& drive : drives) {
        if (inside(folder, drive) && drive.size() > best.size()) best = drive;
    }
    return best;
}

}  // namespace quendral::ui

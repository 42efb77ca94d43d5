/*
 * Picks the drives for the drive list from a mount table in /proc/self/mounts text form. parse
 * reads the device, the mount point and the type from each line, and unescapes the point.
 * chooseDrives keeps "/" and the file system holding the home folder. It also keeps user mounts
 * that are not system types, not hidden and not second mounts of a device already kept. inside is
 * the containment test shared by these steps and by driveHolding.
 */
#include "ui/mount_table.h"

#include <algorithm>
#include <set>
#include <sstream>

namespace quendral::ui {
namespace {

struct Mount {
    std::string device;
    std::string point;
    std::string type;
};

bool isOctal(char c) {
    return c >= '0' && c <= '7';
}

// Blanks, tabs, newlines and backslashes in a mount point are written as octal escapes.
std::string unescape(std::string_view field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // Needs three octal digits after the backslash: "\040" gives 0*64+4*8+0 = 32, a blank, and
        // i then skips the three digits.
        if (field[i] == '\\' && i + 3 < field.size() && isOctal(field[i + 1]) &&
            isOctal(field[i + 2]) && isOctal(field[i + 3])) {
            out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                     (field[i + 3] - '0'));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

std::vector<Mount> parse(std::string_view text) {
    std::vector<Mount> mounts;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string device;
        std::string point;
        std::string type;
        // Lines with fewer than three fields are dropped; fields after the type are ignored.
        if (!(fields >> device >> point >> type)) continue;
        mounts.push_back({device, unescape(point), type});
    }
    return mounts;
}

bool inside(std::string_view path, std::string_view folder) {
    // A Windows drive's root, "C:\", holds every path that starts with it.
    const bool driveRoot = folder.size() == 3 && folder[1] == ':' && folder[2] == '\\';
    if (driveRoot) return path.starts_with(folder);
    // Trailing slashes are dropped so that "/mnt/" and "/mnt" match alike, but "/" itself is kept.
    while (folder.size() > 1 && folder.ends_with('/'))
        folder.remove_suffix(1);
    if (folder == "/") return path.starts_with(folder);
    // The folder must end at a separator: "/mnt/usb2" is not inside "/mnt/usb", but "/mnt/usb/a"
    // is.
    return path == folder ||
           (path.starts_with(folder) && path.size() > folder.size() && path[folder.size()] == '/');
}

// Kernel and system file systems, and read-only images such as snaps.
bool systemType(const std::string& type) {
    static const std::set<std::string> kTypes{
        "autofs",  "binfmt_misc", "bpf",        "cgroup",        "cgroup2",        "configfs",
        "cramfs",  "debugfs",     "devpts",     "devtmpfs",      "efivarfs",       "erofs",
        "fusectl", "hugetlbfs",   "mqueue",     "nsfs",          "overlay",        "proc",
        "pstore",  "ramfs",       "rpc_pipefs", "securityfs",    "selinuxfs",      "squashfs",
        "sysfs",   "tmpfs",       "tracefs",    "fuse.snapfuse", "fuse.squashfuse"};
    return kTypes.contains(type);
}

bool userMount(std::string_view point, std::string_view home) {
    for (std::string_view place : {"/media", "/run/media", "/mnt"}) {
        // Only mounts strictly below these places count; the place itself, e.g. "/mnt", does not.
        if (inside(point, place) && point != place) return true;
    }
    return inside(point, home) && point != home;
}

bool offered(const Mount& mount, std::string_view home) {
    return userMount(mount.point, home) && !systemType(mount.type) &&
           mount.point.find("/.") == std::string::npos;
}

std::string homeDrive(const std::vector<Mount>& table, std::string_view home) {
    std::string drive;
    for (const Mount& mount : table) {
        // The longest containing mount point wins: for home "/home/ann" with "/" and "/home"
        // mounted, "/home". The result is empty when no mount point holds home.
        if (inside(home, mount.point) && mount.point.size() > drive.size()) drive = mount.point;
    }
    return drive;
}

}  // namespace

std::vector<std::string> chooseDrives(std::string_view mounts, std::string_view home) {
    const std::vector<Mount> table = parse(mounts);
    const std::string homeDriveName = homeDrive(table, home);
    std::vector<std::string> drives;
    std::set<std::string> devices;
    for (const Mount& mount : table) {
        // Seeded with the root's devices, so bind mounts of the root file system are dropped too.
        if (mount.point == "/") devices.insert(mount.device);
    }
    for (const Mount& mount : table) {
        const bool isHome = mount.point == homeDriveName;
        // A mount point seen before is listed once, by its first line in the table.
        if (mount.point == "/" || std::ranges::find(drives, mount.point) != drives.end()) continue;
        if (!isHome && !offered(mount, home)) continue;
        // A second mount of a listed file system (a bind mount) shows the same files again;
        // the home folder's file system is listed whatever it shares.
        if (devices.contains(mount.device) && !isHome) continue;
        devices.insert(mount.device);
        drives.push_back(mount.point);
    }
    // Sorted without "/", which is then put first.
    std::ranges::sort(drives);
    drives.insert(drives.begin(), "/");
    return drives;
}

std::string driveHolding(const std::vector<std::string>& drives, std::string_view folder) {
    std::string best;
    for (const std::string& drive : drives) {
        // Only a strictly longer drive replaces the best, so ties keep the earlier one.
        if (inside(folder, drive) && drive.size() > best.size()) best = drive;
    }
    return best;
}

}  // namespace quendral::ui

#pragma once

#include <string>
#include <string_view>
#include <vector>

// Which mounted file systems the drive list offers, chosen from a mount table in the text form
// of /proc/self/mounts: what a file manager's side bar shows.
namespace quendral::ui {

// "/" first; then, sorted, the file system that holds `home` and the file systems mounted for
// the user (under /media, /run/media, /mnt or the home folder). Pseudo and system file systems,
// read-only images (squashfs and the like), hidden mount points and second mounts of a file
// system already listed are left out.
std::vector<std::string> chooseDrives(std::string_view mounts, std::string_view home);

// The drive of the list that holds the folder: the longest one the folder lies in; empty when
// none does.
std::string driveHolding(const std::vector<std::string>& drives, std::string_view folder);

}  // namespace quendral::ui

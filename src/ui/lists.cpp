#include "ui/lists.h"

#include <algorithm>
#include <filesystem>

#include "ui/contact.h"
#include "ui/folder_entries.h"
#include "ui/mount_table.h"
#include "ui/shown_name.h"

namespace quendral::ui {
namespace {

std::string rootOf(const std::string& folder) {
    const std::u8string root =
        std::filesystem::path(std::u8string(folder.begin(), folder.end())).root_path().u8string();
    return root.empty() ? "/" : std::string(root.begin(), root.end());
}

constexpr std::string_view kFolderUnreadable = ": its folder cannot be read.";
constexpr std::string_view kNoSuchPicture = ": its folder holds no picture of that name.";

// "Could not select <path><why>", the path shown as the file list shows names when it is not
// UTF-8 (it always is on Windows, whose backslashes stay as they are).
std::string cannotSelect(const std::string& path, std::string_view why) {
    const std::string shown = isUtf8(path) ? path : shownName(path);
    return "Could not select " + shown + std::string{why};
}

bool listed(const Lists& lists, const std::string& drive) {
    return std::ranges::find(lists.drives, drive) != lists.drives.end();
}

int openDrive(Lists& lists, const DriveSystem& drives, const std::string& drive) {
    // A remembered folder that is gone gives way to the drive's root.
    const auto remembered = lists.driveFolders.find(drive);
    if (remembered != lists.driveFolders.end() && remembered->second != drive &&
        openFolder(lists, drives, remembered->second) == 0) {
        return 0;
    }
    return openFolder(lists, drives, drive);
}

}  // namespace

std::string numberedError(int error) {
    return "Error # " + std::to_string(error) + ".  Please report it to " + reportAddress() + "  .";
}

Lists startLists(const DriveSystem& drives, const std::string& current) {
    Lists lists;
    refreshDrives(lists, drives);
    if (openFolder(lists, drives, current) != 0) openFolder(lists, drives, rootOf(current));
    if (driveHolding(lists.drives, lists.folder).empty()) {
        lists.drives.push_back(rootOf(lists.folder));
        openFolder(lists, drives, lists.folder);
    }
    lists.startDrive = lists.drive;
    return lists;
}

void refreshDrives(Lists& lists, const DriveSystem& drives) {
    lists.drives = drives.drives();
    // A vanished current drive stays listed until another is chosen: the lists keep in step.
    if (!lists.drive.empty() && !listed(lists, lists.drive)) lists.drives.push_back(lists.drive);
    if (lists.drive.empty() && !lists.drives.empty()) lists.drive = lists.drives.front();
}

int openFolder(Lists& lists, const DriveSystem& drives, const std::string& folder) {
    const std::string clean = cleanFolder(folder);
    if (const int error = drives.openFolder(clean); error != 0) return error;
    lists.folder = clean;
    const std::string drive = driveHolding(lists.drives, clean);
    if (!drive.empty()) lists.drive = drive;
    lists.driveFolders[lists.drive] = clean;
    return 0;
}

std::optional<std::string> chooseDrive(Lists& lists, const DriveSystem& drives,
                                       const std::string& drive) {
    lists.drive = drive;
    const int error = openDrive(lists, drives, drive);
    if (error == 0) return std::nullopt;
    const std::string message =
        deviceUnavailable(error) ? std::string(kDriveEmpty) : numberedError(error);
    // Back to the start drive, once: when it cannot be read either, to the root, which always
    // can, so that the lists stay on one drive and the root stays in the drive list.
    lists.drive = lists.startDrive;
    if (openDrive(lists, drives, lists.startDrive) == 0) return message;
    const std::string root = rootOf(lists.folder);
    if (!listed(lists, root)) lists.drives.insert(lists.drives.begin(), root);
    openFolder(lists, drives, root);
    return message;
}

std::string noSuchPictureText(const std::string& path) {
    return cannotSelect(path, kNoSuchPicture);
}

Expected<std::string, std::string> openPicture(Lists& lists, const DriveSystem& drives,
                                               const std::string& path) {
    const std::filesystem::path picture(std::u8string(path.begin(), path.end()));
    const std::u8string folder = std::filesystem::absolute(picture).parent_path().u8string();
    if (openFolder(lists, drives, std::string(folder.begin(), folder.end())) != 0) {
        return Unexpected{cannotSelect(path, kFolderUnreadable)};
    }
    const std::u8string name = picture.filename().u8string();
    const std::string found(name.begin(), name.end());
    const std::vector<std::string> names = pictureNames(lists.folder);
    if (std::ranges::find(names, found) == names.end()) return Unexpected{noSuchPictureText(path)};
    return found;
}

}  // namespace quendral::ui

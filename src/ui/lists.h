#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "format/expected.h"
#include "ui/drives.h"

// The main window's three lists as one state, and how they follow one another: the drive list
// offers the drives and has one current, the folder list shows one folder, the file list shows
// that folder's pictures. A toolkit shows this state; it decides nothing itself.
namespace quendral::ui {

struct Lists {
    std::vector<std::string> drives;
    std::string drive;                                // the current drive
    std::string folder;                               // the folder the folder and file lists show
    std::map<std::string, std::string> driveFolders;  // each drive's current folder
    std::string startDrive;  // where a drive that fails sends the lists back
};

inline constexpr std::string_view kDriveEmpty = "Drive is Empty or not functioning.";
inline constexpr std::string_view kDriveErrorTitle = "Error";

// "Error # <n>.  Please report it to <address>  ."
std::string numberedError(int error);

// The lists on the drive that holds `current`, or on the root when it cannot be read.
Lists startLists(const DriveSystem& drives, const std::string& current);

// Reads the drives anew; the current drive stays current, listed even if it is gone.
void refreshDrives(Lists& lists, const DriveSystem& drives);

// Opens the folder; walking above a drive's root reaches another drive, and the drive follows.
// 0, or the system's error number when the folder cannot be read (the lists then stay).
int openFolder(Lists& lists, const DriveSystem& drives, const std::string& folder);

// Opens the drive at its remembered folder, or at its root when that has gone. When the drive
// cannot be read, the lists go back to the start drive, or when that fails too to the root;
// the message for the user is returned.
std::optional<std::string> chooseDrive(Lists& lists, const DriveSystem& drives,
                                       const std::string& drive);

// The title of what the window says when it cannot select the picture it was started on.
inline constexpr std::string_view kNoPictureTitle = "Error";

// What the user is told when the picture at `path`, as given, is not in its folder's list.
std::string noSuchPictureText(const std::string& path);

// Opens the folder of the picture at `path`, the system's bytes: the picture's name when the
// folder shows it, otherwise what the user is told, which quotes the path as given.
Expected<std::string, std::string> openPicture(Lists& lists, const DriveSystem& drives,
                                               const std::string& path);

}  // namespace quendral::ui

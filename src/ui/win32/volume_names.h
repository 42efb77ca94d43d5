#pragma once

#include <string>

// How the drive list names a drive, as Explorer does: the volume's label, or the kind of drive
// when it has none, then the letter, "Work (D:)" or "Local Disk (C:)".
namespace quendral::ui::win32 {

// `root` is the drive's root, "C:\". A drive without a medium is not woken with a system
// dialog; it is named by its kind.
std::string driveText(const std::string& root);

}  // namespace quendral::ui::win32

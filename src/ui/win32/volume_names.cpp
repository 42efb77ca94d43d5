/*
 * Builds the name the drive list shows for a drive root. The volume label is used when it can be
 * read and is not empty; otherwise the drive type gives a kind name. The first two characters of
 * the root follow in parentheses.
 */
#include "ui/win32/volume_names.h"

#include <windows.h>

#include "ui/win32/look.h"

namespace quendral::ui::win32 {
namespace {

// Fixed drives, unknown types and roots that do not exist all fall to the default and are called a
// local disk.
std::wstring kindOf(const std::wstring& root) {
    switch (GetDriveTypeW(root.c_str())) {
        case DRIVE_REMOVABLE:
            return L"Removable Disk";
        case DRIVE_REMOTE:
            return L"Network Drive";
        case DRIVE_CDROM:
            return L"CD Drive";
        case DRIVE_RAMDISK:
            return L"RAM Disk";
        default:
            return L"Local Disk";
    }
}

}  // namespace

std::string driveText(const std::string& root) {
    const std::wstring wide = wideOf(root);
    wchar_t label[MAX_PATH + 1] = {};
    // An empty card reader or disc drive answers with an error, not with a dialog.
    const UINT before = SetErrorMode(SEM_FAILCRITICALERRORS);
    const BOOL read = GetVolumeInformationW(wide.c_str(), label, MAX_PATH + 1, nullptr, nullptr,
                                            nullptr, nullptr, 0);
    // Restoring the previous mode limits the suppressed dialogs to this one query.
    SetErrorMode(before);
    const std::wstring name = read && label[0] != L'\0' ? std::wstring(label) : kindOf(wide);
    // For "C:\" this keeps "C:", giving for example "Local Disk (C:)".
    const std::wstring letter = wide.substr(0, 2);
    return narrowOf(name + L" (" + letter + L")");
}

}  // namespace quendral::ui::win32

// The working file's lock on Windows: a handle that shares neither writing nor deleting.
#include <windows.h>

#include <utility>

#include "platform/file_lock.h"
#include "platform/wide_names.h"
#include "platform/windows_errors.h"

namespace quendral::platform {
namespace {

// A link or junction (a reparse point), a folder, a device such as NUL or CON, or a file with
// other names: not ours to write.
bool isForeign(HANDLE file, bool seenAsLink) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (seenAsLink || ::GetFileType(file) != FILE_TYPE_DISK ||
        !::GetFileInformationByHandle(file, &info)) {
        return true;
    }
    constexpr DWORD kNotAFile = FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY;
    return (info.dwFileAttributes & kNotAFile) != 0 || info.nNumberOfLinks > 1;
}

// Why the name could not be opened: a folder in the way is "linked", as on POSIX systems.
Unexpected<FileError> openFailure(const std::string& path, const std::wstring& wide) {
    const DWORD error = ::GetLastError();
    if (error == ERROR_SHARING_VIOLATION) return fileProblem("create", path, FileProblem::busy);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    constexpr DWORD kNotAFile = FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY;
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & kNotAFile) != 0) {
        return fileProblem("create", path, FileProblem::linked);
    }
    return windowsFailure("create", path, error);
}

// Which file a handle stands for: its volume and its number on the volume.
std::pair<std::uint64_t, std::uint64_t> identity(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(file, &info)) return {0, 0};
    return {info.dwVolumeSerialNumber,
            static_cast<std::uint64_t>(info.nFileIndexHigh) << 32 | info.nFileIndexLow};
}

}  // namespace

void FileLock::release() {
    if (held()) ::CloseHandle(handleOf(file_));
    file_ = kNoFile;
    folder_ = {};
}

Expected<FileLock, FileError> FileLock::take(const Folder& folder, const std::string& path,
                                             bool seenAsLink) {
    const std::wstring wide = widen(path);
    // Opening the link itself, never what it leads to. Others may read the file, but while
    // this handle is open no one can open it for writing, rename it or delete it: that is the
    // lock.
    const HANDLE file =
        ::CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                      OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) return openFailure(path, wide);
    FileLock lock;
    lock.file_ = nativeOf(file);
    lock.path_ = path;
    lock.folder_ = folder;  // held, so that the path leads to the same file until it goes
    if (isForeign(file, seenAsLink)) return fileProblem("create", path, FileProblem::linked);
    const auto id = identity(file);
    lock.device_ = id.first;
    lock.inode_ = id.second;
    return lock;
}

std::int64_t FileLock::length() const {
    LARGE_INTEGER size{};
    return ::GetFileSizeEx(handleOf(file_), &size) ? size.QuadPart : 0;
}

Expected<std::string, FileError> FileLock::head(std::size_t count) const {
    std::string bytes(count, '\0');
    OVERLAPPED at{};  // from the first byte, whatever the handle's position
    DWORD got = 0;
    if (!::ReadFile(handleOf(file_), bytes.data(), static_cast<DWORD>(count), &got, &at) &&
        ::GetLastError() != ERROR_HANDLE_EOF) {
        return windowsFailure("read", path_);
    }
    bytes.resize(got);
    return bytes;
}

Status FileLock::remove() {
    if (!held()) return {};
    // The lock's handle shares no deleting; the name is opened again, alone, once it is
    // closed, and deleted only if it still stands for the locked file.
    release();
    const HANDLE file =
        ::CreateFileW(widen(path_).c_str(), DELETE | FILE_READ_ATTRIBUTES, 0, nullptr,
                      OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        // Gone already, or taken by another run meanwhile: neither is ours to delete.
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_SHARING_VIOLATION) return {};
        return windowsFailure("delete", path_, error);
    }
    Status result;
    FILE_DISPOSITION_INFO dispose{TRUE};
    if (identity(file) == std::pair{device_, inode_} &&
        !::SetFileInformationByHandle(file, FileDispositionInfo, &dispose, sizeof dispose)) {
        result = windowsFailure("delete", path_);
    }
    ::CloseHandle(file);
    return result;
}

}  // namespace quendral::platform

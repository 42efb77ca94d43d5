// The file layer on Windows. There are no nameless files: a new file is written under a
// temporary name beside its target and moved into place, flushed, with MoveFileExW. Nor are
// there calls that find a file by its folder's handle: files are found by their whole paths,
// while the run holds their folder (see Folder).
#include <windows.h>

#include <algorithm>
#include <cerrno>

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/system_files.h"
#include "platform/wide_names.h"
#include "platform/windows_errors.h"

namespace quendral::platform {
namespace {

constexpr DWORD kNotAFile = FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY;
// ReadFile and WriteFile take at most this many bytes at a time.
constexpr std::size_t kMostAtOnce = std::size_t{1} << 30;

OVERLAPPED at(std::int64_t offset) {
    OVERLAPPED position{};
    position.Offset = static_cast<DWORD>(offset & 0xFFFFFFFF);
    position.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(offset) >> 32);
    return position;
}

// Deletes a temporary file that a killed run left behind. Opened to be deleted and shared
// with no one, it cannot be one that a live run holds open.
void removeUnused(const std::string& path) {
    const HANDLE file = ::CreateFileW(widen(path).c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    FILE_DISPOSITION_INFO dispose{TRUE};
    (void)::SetFileInformationByHandle(file, FileDispositionInfo, &dispose, sizeof dispose);
    ::CloseHandle(file);
}

}  // namespace

namespace system {

Expected<Opened, FileError> openForReading(const Folder& /*folder*/, const std::string& path) {
    const std::wstring wide = widen(path);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return fileProblem("open", path, FileProblem::notRegular);
    }
    // Others may go on writing, renaming or deleting the picture: the run reads what is there.
    const HANDLE file = ::CreateFileW(wide.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return windowsFailure("open", path);
    LARGE_INTEGER size{};
    if (::GetFileType(file) != FILE_TYPE_DISK || !::GetFileSizeEx(file, &size)) {
        ::CloseHandle(file);
        return fileProblem("open", path, FileProblem::notRegular);
    }
    return Opened{nativeOf(file), size.QuadPart};
}

Expected<Opened, FileError> openOwnForReading(const Folder& /*folder*/, const std::string& path) {
    // The link or junction itself is opened, never what it leads to; a folder opens only with
    // backup semantics, so it is told by its attributes first. The owner is not asked.
    const std::wstring wide = widen(path);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & kNotAFile) != 0) {
        const bool link = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        return fileProblem("open", path, link ? FileProblem::linked : FileProblem::notRegular);
    }
    const HANDLE file = ::CreateFileW(
        wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) return windowsFailure("open", path);
    // What was opened is asked again: the name may have become a link since.
    BY_HANDLE_FILE_INFORMATION info{};
    LARGE_INTEGER size{};
    FileProblem problem = FileProblem::system;
    if (::GetFileType(file) != FILE_TYPE_DISK || !::GetFileInformationByHandle(file, &info) ||
        !::GetFileSizeEx(file, &size)) {
        problem = FileProblem::notRegular;
    } else if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        problem = FileProblem::linked;
    } else if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        problem = FileProblem::notRegular;
    }
    if (problem != FileProblem::system) {
        ::CloseHandle(file);
        return fileProblem("open", path, problem);
    }
    return Opened{nativeOf(file), size.QuadPart};
}

Expected<NativeFile, FileError> duplicate(const FileLock& lock, const char* operation) {
    HANDLE copy = nullptr;
    const HANDLE self = ::GetCurrentProcess();
    if (!::DuplicateHandle(self, handleOf(lock.file()), self, &copy, 0, FALSE,
                           DUPLICATE_SAME_ACCESS)) {
        return windowsFailure(operation, lock.path());
    }
    return nativeOf(copy);
}

Expected<std::size_t, FileError> readAt(NativeFile file, char* into, std::size_t count,
                                        std::int64_t offset, const std::string& path) {
    std::size_t got = 0;
    while (got < count) {
        OVERLAPPED position = at(offset + static_cast<std::int64_t>(got));
        const auto want = static_cast<DWORD>(std::min(count - got, kMostAtOnce));
        DWORD n = 0;
        if (!::ReadFile(handleOf(file), into + got, want, &n, &position)) {
            if (::GetLastError() == ERROR_HANDLE_EOF) break;
            return windowsFailure("read", path);
        }
        if (n == 0) break;
        got += n;
    }
    return got;
}

Status writeAt(NativeFile file, const char* bytes, std::size_t count, std::int64_t offset,
               const std::string& path) {
    for (std::size_t done = 0; done < count;) {
        OVERLAPPED position = at(offset + static_cast<std::int64_t>(done));
        const auto want = static_cast<DWORD>(std::min(count - done, kMostAtOnce));
        DWORD n = 0;
        if (!::WriteFile(handleOf(file), bytes + done, want, &n, &position)) {
            return windowsFailure("write", path);
        }
        done += n;
    }
    return {};
}

Status flush(NativeFile file, const std::string& path) {
    if (!::FlushFileBuffers(handleOf(file))) return windowsFailure("write", path);
    return {};
}

int close(NativeFile file) {
    return ::CloseHandle(handleOf(file)) ? 0 : errnoFor(::GetLastError());
}

NativeFile createNameless(const Folder& /*folder*/, const std::string& /*target*/) {
    return kNoFile;
}

NativeFile createNew(const Folder& /*folder*/, const std::string& name, int& error) {
    // Deleting is shared so that MoveFileExW can give the open file its name.
    const HANDLE file =
        ::CreateFileW(widen(name).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                      FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    error = file == INVALID_HANDLE_VALUE ? errnoFor(::GetLastError()) : 0;
    return file == INVALID_HANDLE_VALUE ? kNoFile : nativeOf(file);
}

std::size_t folderLength(const std::string& path) {
    const auto separator = path.find_last_of("\\/:");
    return separator == std::string::npos ? 0 : separator + 1;
}

void removeName(const Folder& /*folder*/, const std::string& name) {
    (void)::DeleteFileW(widen(name).c_str());
}

Status nameIt(NativeFile /*file*/, const Folder& /*folder*/, std::string& workingName,
              const std::string& target, bool replace) {
    // Moving replaces a link in the target's place, never what it leads to; write-through
    // returns only once the move is on the disk. ReplaceFileW would keep more of the old
    // file's properties, but it is not atomic.
    DWORD flags = MOVEFILE_WRITE_THROUGH;
    if (replace) flags |= MOVEFILE_REPLACE_EXISTING;
    if (::MoveFileExW(widen(workingName).c_str(), widen(target).c_str(), flags)) {
        workingName.clear();
        return {};
    }
    const DWORD error = ::GetLastError();
    if (!replace && (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)) {
        return fileProblem("replace", target, FileProblem::appeared);
    }
    // Windows refuses a folder in the way as access denied; said as on other systems.
    const DWORD attributes = ::GetFileAttributesW(widen(target).c_str());
    if (error == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return systemFailure("replace", target, EISDIR);
    }
    return windowsFailure("replace", target, error);
}

}  // namespace system

Expected<std::int64_t, FileError> fileLength(const Folder& /*folder*/, const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(widen(path).c_str(), GetFileExInfoStandard, &data)) {
        const int error = errnoFor(::GetLastError());
        if (error == ENOENT) return std::int64_t{0};
        return systemFailure("open", path, error);
    }
    return static_cast<std::int64_t>(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
}

bool exists(const Folder& /*folder*/, const std::string& path) {
    // The attributes of a link itself, even one that leads nowhere.
    return ::GetFileAttributesW(widen(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool isEmptyFile(const Folder& /*folder*/, const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    return ::GetFileAttributesExW(widen(path).c_str(), GetFileExInfoStandard, &data) &&
           (data.dwFileAttributes & kNotAFile) == 0 && data.nFileSizeHigh == 0 &&
           data.nFileSizeLow == 0;
}

void removeStale(const Folder& /*folder*/, const std::string& target) {
    const std::string folder = target.substr(0, system::folderLength(target));
    const std::string targetName = target.substr(folder.size());
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW(widen(folder + "*.tmp-*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        const std::string name = narrow(found.cFileName);
        if ((found.dwFileAttributes & kNotAFile) == 0 &&
            system::isTemporaryName(name, targetName)) {
            removeUnused(folder + name);
        }
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
}

PathStyle systemPathStyle() {
    return PathStyle::windows;
}

}  // namespace quendral::platform

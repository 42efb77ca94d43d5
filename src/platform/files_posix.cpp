// The file layer on POSIX systems (Linux: nameless files with O_TMPFILE). Every file is found
// by its folder's descriptor and its own name (see Folder).
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/system_files.h"

namespace quendral::platform {
namespace {

int descriptor(NativeFile file) {
    return static_cast<int>(file);
}

// The descriptor that the *at calls take for `folder`: the working folder's takes whole
// paths.
int descriptor(const Folder& folder) {
    return folder.handle() == kNoFile ? AT_FDCWD : descriptor(folder.handle());
}

// What the *at calls take with descriptor(folder) for the folder itself that the file at
// `path` lies in.
std::string folderName(const Folder& folder, const std::string& path) {
    const auto slash = path.rfind('/');
    if (folder.handle() != kNoFile || slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The folder of the file at `path` opened for what a folder held only to find files by
// cannot do: listing and flushing.
int openListable(const Folder& folder, const std::string& path) {
    return ::openat(descriptor(folder), folderName(folder, path).c_str(),
                    O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// Flushes a folder's entries, so that a renamed or linked file is there after a crash.
void syncFolder(const Folder& folder, const std::string& path) {
    const int fileDescriptor = openListable(folder, path);
    if (fileDescriptor < 0) return;
    (void)::fsync(
        fileDescriptor);  // some file systems cannot flush a folder; the rename stands anyway
    ::close(fileDescriptor);
}

// The name under which /proc shows the open file, the only way an ordinary user can link a
// nameless file.
std::string selfName(NativeFile file) {
    return "/proc/self/fd/" + std::to_string(descriptor(file));
}

// Gives the file open as `file` the free name of `path` in `folder` (EEXIST when taken).
int linkName(NativeFile file, const Folder& folder, const std::string& path) {
    return ::linkat(AT_FDCWD, selfName(file).c_str(), descriptor(folder),
                    folder.nameOf(path).c_str(), AT_SYMLINK_FOLLOW);
}

// Whether `name` in `folder` still stands for the file open as `fd`.
bool stillNamed(int fileDescriptor, int folder, const char* name) {
    struct stat open {};
    struct stat named {};
    return ::fstat(fileDescriptor, &open) == 0 &&
           ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// Deletes a temporary file that a killed run left behind. One that a live run is writing is
// locked, and stays.
void removeUnused(int folder, const char* name) {
    const int fileDescriptor =
        ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fileDescriptor < 0) return;
    struct stat info {};
    if (::fstat(fileDescriptor, &info) == 0 && S_ISREG(info.st_mode) &&
        ::flock(fileDescriptor, LOCK_EX | LOCK_NB) == 0 &&
        stillNamed(fileDescriptor, folder, name)) {
        (void)::unlinkat(folder, name, 0);
    }
    ::close(fileDescriptor);
}

Unexpected<FileError> appeared(const std::string& target) {
    return fileProblem("replace", target, FileProblem::appeared);
}

// A replaced map keeps who may read and write it, but never setuid, setgid or sticky bits:
// this file was never the program or folder they were set for.
void keepPermissions(NativeFile file, const Folder& folder, const std::string& target) {
    struct stat old {};
    if (::fstatat(descriptor(folder), folder.nameOf(target).c_str(), &old, AT_SYMLINK_NOFOLLOW) ==
            0 &&
        S_ISREG(old.st_mode)) {
        (void)::fchmod(descriptor(file), old.st_mode & 0777);
    }
}

// Renames the file over `target`. A nameless file is first linked under a fresh temporary
// name, since a name can only be linked where none is.
Status nameReplacing(NativeFile file, const Folder& folder, std::string& workingName,
                     const std::string& target) {
    for (int attempt = 0; attempt < system::kNameAttempts && workingName.empty(); ++attempt) {
        const std::string name = system::temporaryName(target);
        if (linkName(file, folder, name) == 0) {
            workingName = name;
        } else if (errno != EEXIST) {
            return systemFailure("replace", target, errno);
        }
    }
    if (workingName.empty()) return systemFailure("replace", target, EEXIST);
    if (::renameat(descriptor(folder), folder.nameOf(workingName).c_str(), descriptor(folder),
                   folder.nameOf(target).c_str()) != 0) {
        return systemFailure("replace", target, errno);
    }
    workingName.clear();
    return {};
}

}  // namespace

namespace system {

Expected<Opened, FileError> openForReading(const Folder& folder, const std::string& path) {
    // Not blocking: a FIFO must be refused, not waited for.
    const int fileDescriptor = ::openat(descriptor(folder), folder.nameOf(path).c_str(),
                                        O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fileDescriptor < 0) return systemFailure("open", path, errno);
    struct stat info {};
    if (::fstat(fileDescriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fileDescriptor);
        return fileProblem("open", path, FileProblem::notRegular);
    }
    return Opened{fileDescriptor, static_cast<std::int64_t>(info.st_size)};
}

Expected<Opened, FileError> openOwnForReading(const Folder& folder, const std::string& path) {
    // O_NOFOLLOW fails on a link in the file's own place with ELOOP, whatever it leads to.
    const int fileDescriptor = ::openat(descriptor(folder), folder.nameOf(path).c_str(),
                                        O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fileDescriptor < 0 && errno == ELOOP) return fileProblem("open", path, FileProblem::linked);
    if (fileDescriptor < 0) return systemFailure("open", path, errno);
    struct stat info {};
    const bool regular = ::fstat(fileDescriptor, &info) == 0 && S_ISREG(info.st_mode);
    if (!regular || info.st_uid != ::geteuid()) {
        ::close(fileDescriptor);
        return fileProblem("open", path, regular ? FileProblem::foreign : FileProblem::notRegular);
    }
    return Opened{fileDescriptor, static_cast<std::int64_t>(info.st_size)};
}

Expected<NativeFile, FileError> duplicate(const FileLock& lock, const char* operation) {
    const int fileDescriptor = ::fcntl(descriptor(lock.file()), F_DUPFD_CLOEXEC, 0);
    if (fileDescriptor < 0) return systemFailure(operation, lock.path(), errno);
    return NativeFile{fileDescriptor};
}

Expected<std::size_t, FileError> readAt(NativeFile file, char* into, std::size_t count,
                                        std::int64_t offset, const std::string& path) {
    std::size_t got = 0;
    while (got < count) {
        const ssize_t n = ::pread(descriptor(file), into + got, count - got,
                                  static_cast<off_t>(offset + static_cast<std::int64_t>(got)));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return systemFailure("read", path, errno);
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return got;
}

Status writeAt(NativeFile file, const char* bytes, std::size_t count, std::int64_t offset,
               const std::string& path) {
    for (std::size_t done = 0; done < count;) {
        const ssize_t n = ::pwrite(descriptor(file), bytes + done, count - done,
                                   static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return systemFailure("write", path, errno);
        done += static_cast<std::size_t>(n);
    }
    return {};
}

Status flush(NativeFile file, const std::string& path) {
    if (::fsync(descriptor(file)) != 0) return systemFailure("write", path, errno);
    return {};
}

int close(NativeFile file) {
    return ::close(descriptor(file)) == 0 ? 0 : errno;
}

NativeFile createNameless(const Folder& folder, const std::string& target) {
    const int fileDescriptor = ::openat(descriptor(folder), folderName(folder, target).c_str(),
                                        O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (fileDescriptor < 0) return kNoFile;
    // Without /proc (a chroot, a sandbox) the file could never be named: a named temporary
    // file it is, then.
    struct stat self {};
    if (::lstat(selfName(NativeFile{fileDescriptor}).c_str(), &self) != 0) {
        ::close(fileDescriptor);
        return kNoFile;
    }
    // Named for a moment before it replaces its target: locked, removeStale() keeps off it.
    (void)::flock(fileDescriptor, LOCK_EX | LOCK_NB);
    return NativeFile{fileDescriptor};
}

NativeFile createNew(const Folder& folder, const std::string& path, int& error) {
    const std::string name = folder.nameOf(path);
    // The permissions an ordinary new file gets.
    const int fileDescriptor = ::openat(descriptor(folder), name.c_str(),
                                        O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    error = fileDescriptor < 0 ? errno : 0;
    if (fileDescriptor < 0) return kNoFile;
    // Locked before it is written, so removeStale() keeps off it; should another run's
    // removeStale() have taken it in the moment before, the name is taken as used.
    if (::flock(fileDescriptor, LOCK_EX | LOCK_NB) != 0 ||
        !stillNamed(fileDescriptor, descriptor(folder), name.c_str())) {
        ::close(fileDescriptor);
        error = EEXIST;
        return kNoFile;
    }
    return NativeFile{fileDescriptor};
}

std::size_t folderLength(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

void removeName(const Folder& folder, const std::string& path) {
    (void)::unlinkat(descriptor(folder), folder.nameOf(path).c_str(), 0);
}

Status nameIt(NativeFile file, const Folder& folder, std::string& workingName,
              const std::string& target, bool replace) {
    if (!replace) {
        // Both ways fail rather than replace a file that took the name meanwhile.
        const int named =
            workingName.empty()
                ? linkName(file, folder, target)
                : ::renameat2(descriptor(folder), folder.nameOf(workingName).c_str(),
                              descriptor(folder), folder.nameOf(target).c_str(), RENAME_NOREPLACE);
        if (named == 0) {
            workingName.clear();
            syncFolder(folder, target);
            return {};
        }
        if (errno == EEXIST) return appeared(target);
        // A file system that cannot rename without replacing: the name is checked by hand.
        if (workingName.empty() || (errno != EINVAL && errno != ENOSYS)) {
            return systemFailure("replace", target, errno);
        }
        if (exists(folder, target)) return appeared(target);
    } else {
        keepPermissions(file, folder, target);
    }
    auto named = nameReplacing(file, folder, workingName, target);
    if (named) syncFolder(folder, target);
    return named;
}

}  // namespace system

Expected<std::int64_t, FileError> fileLength(const Folder& folder, const std::string& path) {
    struct stat info {};
    if (::fstatat(descriptor(folder), folder.nameOf(path).c_str(), &info, AT_SYMLINK_NOFOLLOW) !=
        0) {
        if (errno == ENOENT) return std::int64_t{0};
        return systemFailure("open", path, errno);
    }
    return static_cast<std::int64_t>(info.st_size);
}

bool exists(const Folder& folder, const std::string& path) {
    struct stat info {};
    return ::fstatat(descriptor(folder), folder.nameOf(path).c_str(), &info, AT_SYMLINK_NOFOLLOW) ==
           0;
}

bool isEmptyFile(const Folder& folder, const std::string& path) {
    struct stat info {};
    return ::fstatat(descriptor(folder), folder.nameOf(path).c_str(), &info, AT_SYMLINK_NOFOLLOW) ==
               0 &&
           S_ISREG(info.st_mode) && info.st_size == 0;
}

void removeStale(const Folder& folder, const std::string& target) {
    const auto slash = target.rfind('/');
    const std::string targetName = slash == std::string::npos ? target : target.substr(slash + 1);
    const int listable = openListable(folder, target);
    if (listable < 0) return;
    DIR* directory = ::fdopendir(listable);
    if (directory == nullptr) {
        ::close(listable);
        return;
    }
    while (const dirent* entry = ::readdir(directory)) {
        if (system::isTemporaryName(entry->d_name, targetName)) {
            removeUnused(::dirfd(directory), entry->d_name);
        }
    }
    ::closedir(directory);
}

PathStyle systemPathStyle() {
    return PathStyle::posix;
}

}  // namespace quendral::platform

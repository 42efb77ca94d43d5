#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
namespace quendral::platform {
namespace {

// A name that is deleted or replaced between our open and our lock is tried again; a run
// that finishes as we start takes a moment, not a loop.
constexpr int kAttempts = 5;

int descriptor(NativeFile file) {
    return static_cast<int>(file);
}

// How the working file was opened: made by this run, found there, or found and deleted
// before it could be opened.
enum class Opening { created, found, vanished };

// The descriptor that the *at calls take for `folder`: the working folder's takes whole
// paths.
int descriptor(const Folder& folder) {
    return folder.handle() == kNoFile ? AT_FDCWD : descriptor(folder.handle());
}

// Whether `name` in `folder` stands for the file of `info`, a link never followed.
bool names(const Folder& folder, const std::string& name, const struct stat& info) {
    struct stat named {};
    return ::fstatat(descriptor(folder), name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           named.st_dev == info.st_dev && named.st_ino == info.st_ino;
}

// Opens the working file `name` in `folder`, making it when it is missing; `how` tells which
// happened.
int openWorking(const Folder& folder, const std::string& name, Opening& how) {
    // Not blocking: a FIFO in the file's place must not stop the run. O_EXCL never follows a
    // link either, so a link makes the second open fail as one. Only its user may read it:
    // the grid tells what a private picture shows.
    constexpr int kFlags = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fileDescriptor =
        ::openat(descriptor(folder), name.c_str(), kFlags | O_CREAT | O_EXCL, 0600);
    how = Opening::created;
    if (fileDescriptor < 0 && errno == EEXIST) {
        fileDescriptor = ::openat(descriptor(folder), name.c_str(), kFlags);
        how = fileDescriptor < 0 && errno == ENOENT ? Opening::vanished : Opening::found;
    }
    return fileDescriptor;
}

}  // namespace

void FileLock::release() {
    if (held()) ::close(descriptor(file_));  // closing the last descriptor drops the lock
    file_ = kNoFile;
    folder_ = {};
}

Expected<FileLock, FileError> FileLock::take(const Folder& folder, const std::string& path,
                                             bool seenAsLink) {
    const std::string name = folder.nameOf(path);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        Opening how = Opening::created;
        const int fileDescriptor = openWorking(folder, name, how);
        if (how == Opening::vanished) continue;
        if (fileDescriptor < 0) {
            if (errno == ELOOP || errno == EISDIR) {
                return fileProblem("create", path, FileProblem::linked);
            }
            return systemFailure("create", path, errno);
        }
        FileLock lock;
        lock.file_ = fileDescriptor;
        lock.path_ = path;
        lock.folder_ = folder;
        struct stat info {};
        if (::fstat(fileDescriptor, &info) != 0) return systemFailure("create", path, errno);
        if (seenAsLink || !S_ISREG(info.st_mode) || info.st_nlink > 1) {
            return fileProblem("create", path, FileProblem::linked);
        }
        // Another user's file in a shared folder stays his: he could go on writing into it,
        // or read what this run writes there. One this run made is its own whatever owner
        // the file system shows (a vfat stick, a folder shared over the network).
        if (how == Opening::found && info.st_uid != ::geteuid()) {
            return fileProblem("create", path, FileProblem::foreign);
        }
        lock.device_ = info.st_dev;
        lock.inode_ = info.st_ino;
        if (::flock(fileDescriptor, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK) return fileProblem("create", path, FileProblem::busy);
            return systemFailure("create", path, errno);
        }
        // The run that held it may have deleted it before letting go: ours must be the file
        // the name stands for now.
        if (names(folder, name, info)) return lock;
    }
    return fileProblem("create", path, FileProblem::busy);
}

std::int64_t FileLock::length() const {
    struct stat info {};
    return ::fstat(descriptor(file_), &info) == 0 ? static_cast<std::int64_t>(info.st_size) : 0;
}

Expected<std::string, FileError> FileLock::head(std::size_t count) const {
    std::string bytes(count, '\0');
    std::size_t got = 0;
    while (got < count) {
        const ssize_t n =
            ::pread(descriptor(file_), bytes.data() + got, count - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return systemFailure("read", path_, errno);
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

Status FileLock::remove() {
    if (!held()) return {};
    struct stat locked {};
    locked.st_dev = static_cast<dev_t>(device_);
    locked.st_ino = static_cast<ino_t>(inode_);
    const std::string name = folder_.nameOf(path_);
    Status result;
    if (names(folder_, name, locked) && ::unlinkat(descriptor(folder_), name.c_str(), 0) != 0) {
        result = systemFailure("delete", path_, errno);
    }
    release();
    return result;
}

}  // namespace quendral::platform

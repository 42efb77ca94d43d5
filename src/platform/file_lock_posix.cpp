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

// Opens the working file, making it when it is missing; `how` tells which happened.
int openWorking(const std::string& path, Opening& how) {
    // Not blocking: a FIFO in the file's place must not stop the run. O_EXCL never follows a
    // link either, so a link makes the second open fail as one. Only its user may read it:
    // the grid tells what a private picture shows.
    constexpr int kFlags = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fileDescriptor = ::open(path.c_str(), kFlags | O_CREAT | O_EXCL, 0600);
    how = Opening::created;
    if (fileDescriptor < 0 && errno == EEXIST) {
        fileDescriptor = ::open(path.c_str(), kFlags);
        how = fileDescriptor < 0 && errno == ENOENT ? Opening::vanished : Opening::found;
    }
    return fileDescriptor;
}

}  // namespace

void FileLock::release() {
    if (held()) ::close(descriptor(file_));  // closing the last descriptor drops the lock
    file_ = kNoFile;
}

Expected<FileLock, FileError> FileLock::take(const std::string& path, bool seenAsLink) {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        Opening how = Opening::created;
        const int fileDescriptor = openWorking(path, how);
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
        struct stat named {};
        if (::lstat(path.c_str(), &named) == 0 && named.st_dev == info.st_dev &&
            named.st_ino == info.st_ino) {
            return lock;
        }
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
    struct stat named {};
    Status result;
    if (::lstat(path_.c_str(), &named) == 0 && named.st_dev == device_ && named.st_ino == inode_ &&
        ::unlink(path_.c_str()) != 0) {
        result = systemFailure("delete", path_, errno);
    }
    release();
    return result;
}

}  // namespace quendral::platform

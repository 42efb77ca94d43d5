#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "format/expected.h"
#include "platform/file_error.h"
#include "platform/folder.h"
#include "platform/native_file.h"

namespace quendral::platform {

// A working file that one run alone uses: opened without following a link, a regular file
// with no other name, and locked for as long as this object holds it. On POSIX systems the
// lock is a BSD lock on a descriptor of its own, so closing the run's other descriptors of
// the file keeps it; on Windows the handle shares neither writing nor deleting, so no other
// run can open the file for work, and no one can take its name away.
class FileLock {
  public:
    FileLock() = default;
    FileLock(FileLock&& other) noexcept { *this = std::move(other); }
    FileLock& operator=(FileLock&& other) noexcept {
        if (this != &other) {
            release();
            file_ = std::exchange(other.file_, kNoFile);
            path_ = std::move(other.path_);
            folder_ = std::move(other.folder_);
            device_ = other.device_;
            inode_ = other.inode_;
        }
        return *this;
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock() { release(); }

    // Opens the file at `path` in `folder` (see Folder), creating it when missing, and locks
    // it; the lock keeps the folder, and remove() deletes the file there. Fails with
    // `linked` for a link, a special file or a file with other names, and with `busy` when
    // another run holds it. `seenaslink` makes the system's answer say the file is a link: a
    // test's injected fault, for systems where a test cannot make one (Windows links under
    // Wine).
    static Expected<FileLock, FileError> take(const Folder& folder, const std::string& path,
                                              bool seenAsLink = false);
    static Expected<FileLock, FileError> take(const std::string& path, bool seenAsLink = false) {
        return take(Folder{}, path, seenAsLink);
    }

    bool held() const { return file_ != kNoFile; }
    const std::string& path() const { return path_; }
    NativeFile file() const { return file_; }
    std::int64_t length() const;
    // Up to `count` bytes from the start of the file.
    Expected<std::string, FileError> head(std::size_t count) const;
    // Deletes the file, if its name still stands for it, and drops the lock.
    Status remove();
    void release();

  private:
    NativeFile file_ = kNoFile;
    std::string path_;
    Folder folder_;
    // Which file the name stood for when it was locked: device and inode on POSIX systems,
    // volume and file number on Windows.
    std::uint64_t device_ = 0;
    std::uint64_t inode_ = 0;
};

}  // namespace quendral::platform

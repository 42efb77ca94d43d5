#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "format/expected.h"
#include "platform/faults.h"
#include "platform/file_error.h"
#include "platform/file_lock.h"
#include "platform/folder.h"
#include "platform/native_file.h"

// One open file of a run, owned by whoever holds it and closed when it goes.
//
// Files opened for writing keep the bytes written to them in memory and write them back when
// they are closed, so that many small writes at offsets cost no system call each. Reads go
// through a read-ahead window, so reading a byte at a time is cheap too. Offsets count from 0.
namespace quendral::platform {

class BufferedFile {
  public:
    BufferedFile() = default;
    BufferedFile(BufferedFile&& other) noexcept { *this = std::move(other); }
    BufferedFile& operator=(BufferedFile&& other) noexcept;
    BufferedFile(const BufferedFile&) = delete;
    BufferedFile& operator=(const BufferedFile&) = delete;
    // A failure to write back is lost here: callers that care close() first.
    ~BufferedFile() { (void)close(); }

    // Binary reading only: the file is never created or changed. Anything but a regular
    // file is refused at once (a FIFO would otherwise block). The file at `path` in `folder`
    // (see Folder), or without a folder, as the working folder finds the path.
    static Expected<BufferedFile, FileError> openForReading(const Folder& folder,
                                                            const std::string& path,
                                                            const Faults& faults = {});
    static Expected<BufferedFile, FileError> openForReading(const std::string& path,
                                                            const Faults& faults = {}) {
        return openForReading(Folder{}, path, faults);
    }
    // The same for a file that only the user's own may be read from: a link fails with
    // `linked` and is never followed, another user's file fails with `foreign` (on Windows,
    // where the owner is not asked, a link or junction fails so). A "link" fault makes the
    // system say the file is a link.
    static Expected<BufferedFile, FileError> openOwnForReading(const Folder& folder,
                                                               const std::string& path,
                                                               const Faults& faults = {});
    // The locked file, to write at offsets; it keeps its content.
    static Expected<BufferedFile, FileError> openForWriting(const FileLock& lock,
                                                            const Faults& faults = {});
    // The locked file, to read from its first byte on.
    static Expected<BufferedFile, FileError> openForReadingBack(const FileLock& lock,
                                                                const Faults& faults = {});
    // A new file that will be named `target`. It has no name until commit() gives it one, so
    // a run that is killed leaves nothing behind; where the file system cannot make nameless
    // files it is written under a temporary name beside `target`, which close() removes.
    // The file keeps `folder`, and is named and removed in it.
    static Expected<BufferedFile, FileError> createTemporary(const Folder& folder,
                                                             const std::string& target,
                                                             const Faults& faults = {});
    static Expected<BufferedFile, FileError> createTemporary(const std::string& target,
                                                             const Faults& faults = {}) {
        return createTemporary(Folder{}, target, faults);
    }

    // Writes a temporary file out, flushes it to disk and gives it its name: in place of what
    // has the name when `replace` (a replaced file's permissions carry over; a link is
    // replaced, never written through), and otherwise only while the name is free (failing
    // with `appeared`, and staying open so that the caller may replace it after all). The
    // file is closed otherwise.
    Status commit(bool replace);

    // Up to `count` bytes from the current offset, or from `offset`; fewer when the file
    // ends first. The current offset moves past what was read.
    Expected<std::string, FileError> read(std::size_t count);
    Expected<std::string, FileError> readAt(std::int64_t offset, std::size_t count);
    // Moves the current offset, which may lie past the end.
    void seek(std::int64_t offset) { offset_ = std::max<std::int64_t>(0, offset); }
    // The bytes from the current offset on that are at hand without a system call, after
    // filling the read-ahead window when fewer than `atLeast` are and the file holds more;
    // empty at the end of the file. The view lasts until the file is next used. For readers
    // that take many small items at a time and then skip() past what they took.
    Expected<std::string_view, FileError> peek(std::size_t atLeast = 1);
    void skip(std::size_t count) { offset_ += static_cast<std::int64_t>(count); }

    // Makes room in memory for a file of `length` bytes, so that writes up to it never move
    // what is already written. Changes nothing in the file.
    void reserve(std::int64_t length);
    Status write(std::string_view bytes);
    Status writeAt(std::int64_t offset, std::string_view bytes);
    // The file's own `count` bytes from `offset` on, to be changed in place, when every one
    // of them has been written already; empty otherwise, and writeAt() is then the way. Many
    // small rewrites thus cost no call each. The span lasts until the file is next used.
    std::span<char> rewritable(std::int64_t offset, std::size_t count);

    bool isOpen() const { return handle_ != kNoFile; }
    const std::string& path() const { return path_; }
    std::int64_t length() const;
    std::int64_t offset() const { return offset_; }
    bool atEnd() const { return offset_ >= length(); }

    // Writes back what was written and closes the file; a temporary file that was never
    // committed is dropped instead.
    Status close();

  private:
    BufferedFile(NativeFile handle, std::string path, std::int64_t length, const Faults& faults);
    static Expected<BufferedFile, FileError> openLocked(const FileLock& lock, const char* operation,
                                                        const Faults& faults);
    static Expected<BufferedFile, FileError> createNamed(const Folder& folder,
                                                         const std::string& target,
                                                         const Faults& faults);

    Status fillWindow(std::int64_t at, std::size_t want);
    Status readFromDisk(std::string& into, std::int64_t at, std::size_t want);
    Status extendWritten(std::int64_t end);
    Status writeBack();

    NativeFile handle_ = kNoFile;
    std::string path_;
    std::int64_t diskLength_ = 0;  // on disk; written bytes reach it only at close
    std::int64_t offset_ = 0;
    std::string written_;  // files opened for writing: bytes [0, size) as written so far
    bool dirty_ = false;
    std::string window_;  // read-ahead copy of disk bytes from windowStart_ on
    std::int64_t windowStart_ = 0;
    std::optional<Fault> fault_;
    std::int64_t* readTally_ = nullptr;  // the tests' count of bytes read from disk
    std::string target_;                 // temporary files: the name commit() gives it
    Folder folder_;                      // temporary files: the folder it is named in
    std::string temporaryName_;  // temporary files that cannot be nameless: the name meanwhile
};

// Takes the lock of the working file at `path` in `folder` (see FileLock), as opening it
// would fail for it.
Expected<FileLock, FileError> takeLock(const Folder& folder, const std::string& path,
                                       const Faults& faults = {});
inline Expected<FileLock, FileError> takeLock(const std::string& path, const Faults& faults = {}) {
    return takeLock(Folder{}, path, faults);
}

}  // namespace quendral::platform

/*
 * Gives a run's files buffered access. Bytes written stay in memory in written_ and reach the disk
 * in one write, at close() or commit(). Reads take bytes from written_ first, then from a
 * read-ahead window, or straight from disk when they are long. Test faults, looked up by operation
 * and path, make opening, reading and writing fail on demand. Temporary files are made nameless
 * where the system allows and are named by commit(), and close() hands both buffers to a
 * per-thread pool of spares for the next file.
 */
#include "platform/buffered_file.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/system_files.h"

namespace quendral::platform {
namespace {

// Large enough for the largest picture the limits let through and for a grid file, in one
// call each.
constexpr std::size_t kWindowBytes = std::size_t{256} * 1024;
// Reads at least this long that the window does not hold go straight to their caller.
constexpr std::size_t kDirectBytes = std::size_t{4} * 1024;

// Injected faults and system errors both go through here, so callers get one kind of error either
// way.
Unexpected<FileError> failure(const char* operation, const std::string& path, int error) {
    return systemFailure(operation, path, error);
}

// Buffers of files closed before, kept for the next files: a run's grid and map take a few
// hundred kilobytes each, and a batch or the fuzzer opens thousands of files.
class SpareBuffers {
  public:
    // Empty when no spare is kept; otherwise the last one given, which keeps its capacity but
    // holds no bytes.
    std::string take() {
        if (spares_.empty()) return {};
        std::string buffer = std::move(spares_.back());
        spares_.pop_back();
        return buffer;
    }
    // A buffer that never allocated is not worth keeping, and at most kKept (4) are held per
    // thread; a refused buffer stays with its file as it is.
    void give(std::string& buffer) {
        if (buffer.capacity() == 0 || spares_.size() >= kKept) return;
        buffer.clear();
        spares_.push_back(std::move(buffer));
        // A moved-from string is valid but unspecified, so it is reset to empty for the file that
        // still holds it.
        buffer = {};
    }

  private:
    static constexpr std::size_t kKept = 4;
    std::vector<std::string> spares_;
};

SpareBuffers& spareBuffers() {
    // One pool per thread, so files on different threads never share it and need no lock.
    thread_local SpareBuffers spares;
    return spares;
}

}  // namespace

// Both buffers start from spares so their capacity is reused. fault_ is the path's fault, looked
// up with an empty operation; readFromDisk() and writeBack() check its operation. readTally_ is
// the tests' counter for the path, if any.
BufferedFile::BufferedFile(NativeFile handle, std::string path, std::int64_t length,
                           const Faults& faults)
    : handle_(handle),
      path_(std::move(path)),
      diskLength_(length),
      written_(spareBuffers().take()),
      window_(spareBuffers().take()),
      fault_(faults.find("", path_)),
      readTally_(faults.readTally(path_)) {}

BufferedFile& BufferedFile::operator=(BufferedFile&& other) noexcept {
    // Moving into itself would close the very file it is meant to keep.
    if (this == &other) return *this;
    (void)close();
    // `other` is left without a handle, so its own close() returns at once and touches none of the
    // members it still holds.
    handle_ = std::exchange(other.handle_, kNoFile);
    path_ = std::move(other.path_);
    diskLength_ = other.diskLength_;
    offset_ = other.offset_;
    written_ = std::move(other.written_);
    dirty_ = std::exchange(other.dirty_, false);
    window_ = std::move(other.window_);
    windowStart_ = other.windowStart_;
    fault_ = std::move(other.fault_);
    readTally_ = other.readTally_;
    target_ = std::move(other.target_);
    folder_ = std::move(other.folder_);
    temporaryName_ = std::exchange(other.temporaryName_, {});
    return *this;
}

Expected<BufferedFile, FileError> BufferedFile::openForReading(const Folder& folder,
                                                               const std::string& path,
                                                               const Faults& faults) {
    // An injected open fault fails before the system is asked.
    if (auto fault = faults.find("open", path)) return failure("open", path, fault->error);
    auto opened = system::openForReading(folder, path);
    if (!opened) return Unexpected{opened.error()};
    return BufferedFile(opened->file, path, opened->length, faults);
}

Expected<BufferedFile, FileError> BufferedFile::openOwnForReading(const Folder& folder,
                                                                  const std::string& path,
                                                                  const Faults& faults) {
    if (auto fault = faults.find("open", path)) return failure("open", path, fault->error);
    // A link fault reports `linked` without the system being asked.
    if (faults.find("link", path)) return fileProblem("open", path, FileProblem::linked);
    auto opened = system::openOwnForReading(folder, path);
    if (!opened) return Unexpected{opened.error()};
    return BufferedFile(opened->file, path, opened->length, faults);
}

Expected<BufferedFile, FileError> BufferedFile::openLocked(const FileLock& lock,
                                                           const char* operation,
                                                           const Faults& faults) {
    if (auto fault = faults.find(operation, lock.path())) {
        return failure(operation, lock.path(), fault->error);
    }
    // A handle of our own over the same open file: closing it keeps the lock.
    auto handle = system::duplicate(lock, operation);
    if (!handle) return Unexpected{handle.error()};
    return BufferedFile(*handle, lock.path(), lock.length(), faults);
}

Expected<BufferedFile, FileError> BufferedFile::openForWriting(const FileLock& lock,
                                                               const Faults& faults) {
    return openLocked(lock, "create", faults);
}

Expected<BufferedFile, FileError> BufferedFile::openForReadingBack(const FileLock& lock,
                                                                   const Faults& faults) {
    return openLocked(lock, "open", faults);
}

Expected<BufferedFile, FileError> BufferedFile::createTemporary(const Folder& folder,
                                                                const std::string& target,
                                                                const Faults& faults) {
    if (auto fault = faults.find("create", target)) return failure("create", target, fault->error);
    const NativeFile handle =
        faults.find("tmpfile", target) ? kNoFile : system::createNameless(folder, target);
    if (handle == kNoFile) return createNamed(folder, target, faults);
    BufferedFile file(handle, target, 0, faults);
    file.target_ = target;
    file.folder_ = folder;
    return file;
}

// For file systems without nameless files: a fresh name beside the target, with the
// permissions an ordinary new file gets.
Expected<BufferedFile, FileError> BufferedFile::createNamed(const Folder& folder,
                                                            const std::string& target,
                                                            const Faults& faults) {
    // Each attempt picks a fresh name. A name that already exists (EEXIST) is tried again, and any
    // other error ends the search; after kNameAttempts clashes it fails as EEXIST.
    for (int attempt = 0; attempt < system::kNameAttempts; ++attempt) {
        std::string name = system::temporaryName(target);
        int error = 0;
        const NativeFile handle = system::createNew(folder, name, error);
        if (handle == kNoFile && error == EEXIST) continue;
        if (handle == kNoFile) return failure("create", target, error);
        BufferedFile file(handle, target, 0, faults);
        file.target_ = target;
        file.folder_ = folder;
        file.temporaryName_ = std::move(name);
        return file;
    }
    return failure("create", target, EEXIST);
}

std::int64_t BufferedFile::length() const {
    // Written bytes may reach past the disk file or stop short of it, so the longer of the two
    // counts; e.g. 100 bytes on disk and 40 written give 100.
    return std::max<std::int64_t>(diskLength_, static_cast<std::int64_t>(written_.size()));
}

Status BufferedFile::fillWindow(std::int64_t at, std::size_t want) {
    // The window is replaced, not extended, and asks for at least kWindowBytes (256 KiB), so later
    // small reads come from memory.
    window_.clear();
    windowStart_ = at;
    return readFromDisk(window_, at, std::max(want, kWindowBytes));
}

Status BufferedFile::readFromDisk(std::string& into, std::int64_t at, std::size_t want) {
    // At or past the disk's end nothing is read and `into` is unchanged, which callers take as the
    // end.
    if (at >= diskLength_) return {};
    std::int64_t readable = diskLength_;
    // A read fault lets bytes before fault_->after through and fails at or past it. E.g. with
    // after = 1000, a read of 300 bytes at 900 returns 100, and the next read, at 1000, fails.
    if (fault_ && fault_->operation == "read") {
        if (at >= fault_->after) return failure("read", path_, fault_->error);
        readable = std::min(readable, fault_->after);
    }
    const auto size = static_cast<std::size_t>(
        std::min<std::int64_t>(static_cast<std::int64_t>(want), readable - at));
    const std::size_t before = into.size();
    into.resize(before + size);
    // A file that shrank under us reads as ending where it ends now.
    auto got = system::readAt(handle_, into.data() + before, size, at, path_);
    if (!got) {
        // On failure `into` is cut back to what it held, so the zero bytes of the resize never
        // reach the caller.
        into.resize(before);
        return Unexpected{got.error()};
    }
    // A short read keeps only the bytes that came.
    into.resize(before + *got);
    if (readTally_ != nullptr) *readTally_ += static_cast<std::int64_t>(*got);
    return {};
}

Expected<std::string, FileError> BufferedFile::read(std::size_t count) {
    std::string out;
    // end is held to the length, so a count past the end reads what there is, and an offset past
    // the end reads nothing.
    const std::int64_t end = std::min(length(), offset_ + static_cast<std::int64_t>(count));
    out.reserve(static_cast<std::size_t>(std::max<std::int64_t>(0, end - offset_)));
    while (offset_ < end) {
        const std::int64_t at = offset_;
        // Written bytes come from memory, since they may differ from what is on disk.
        if (at < static_cast<std::int64_t>(written_.size())) {
            const auto take = std::min<std::int64_t>(end, written_.size()) - at;
            out.append(written_, static_cast<std::size_t>(at), static_cast<std::size_t>(take));
            offset_ += take;
            continue;
        }
        auto windowEnd = windowStart_ + static_cast<std::int64_t>(window_.size());
        const bool inWindow = at >= windowStart_ && at < windowEnd;
        // E.g. with an empty window, 10 000 bytes from offset 0 go straight into `out`, while 100
        // bytes go through a refill of the window.
        if (!inWindow && end - at >= static_cast<std::int64_t>(kDirectBytes)) {
            // Read whole into the caller's bytes: a copy through the window would only double it.
            const std::size_t before = out.size();
            if (auto got = readFromDisk(out, at, static_cast<std::size_t>(end - at)); !got) {
                return Unexpected{got.error()};
            }
            // Nothing came although the length promised more, so the file shrank: the read ends
            // short rather than looping.
            if (out.size() == before) break;
            offset_ += static_cast<std::int64_t>(out.size() - before);
            continue;
        }
        if (!inWindow) {
            if (auto filled = fillWindow(at, static_cast<std::size_t>(end - at)); !filled) {
                return Unexpected{filled.error()};
            }
            windowEnd = windowStart_ + static_cast<std::int64_t>(window_.size());
            // Same for the window: an empty refill means the disk ends here.
            if (window_.empty()) break;
        }
        // take stops at the window's end, and the next pass of the loop refills from there.
        const auto take = std::min(end, windowEnd) - at;
        out.append(window_, static_cast<std::size_t>(at - windowStart_),
                   static_cast<std::size_t>(take));
        offset_ += take;
    }
    return out;
}

Expected<std::string, FileError> BufferedFile::readAt(std::int64_t offset, std::size_t count) {
    seek(offset);
    return read(count);
}

Expected<std::string_view, FileError> BufferedFile::peek(std::size_t atLeast) {
    // Within the written bytes the view runs only to the end of written_, so disk bytes past it
    // are left out even when `atLeast` asks for more.
    if (offset_ < static_cast<std::int64_t>(written_.size())) {
        return std::string_view{written_}.substr(static_cast<std::size_t>(offset_));
    }
    const auto windowEnd = windowStart_ + static_cast<std::int64_t>(window_.size());
    const bool inWindow = offset_ >= windowStart_ && offset_ < windowEnd;
    // The window is refilled from the offset when the offset lies outside it, or when it holds
    // fewer than `atLeast` bytes and the file has more; a window that reaches the end is kept even
    // if it is short.
    if (!inWindow ||
        (windowEnd - offset_ < static_cast<std::int64_t>(atLeast) && windowEnd < length())) {
        // At the end an empty view is given without a system call.
        if (offset_ >= length()) return std::string_view{};
        if (auto filled = fillWindow(offset_, atLeast); !filled) {
            return Unexpected{filled.error()};
        }
        // An empty refill means the file shrank, which reads as the end.
        if (window_.empty()) return std::string_view{};
    }
    return std::string_view{window_}.substr(static_cast<std::size_t>(offset_ - windowStart_));
}

Status BufferedFile::extendWritten(std::int64_t end) {
    const auto old = static_cast<std::int64_t>(written_.size());
    if (end <= old) return {};
    // E.g. with 10 bytes written, 100 on disk and a write to bytes 50 to 60, written_ grows to 60
    // and bytes 10 to 60 are read from disk before the write covers 50 to 60.
    written_.resize(static_cast<std::size_t>(end), '\0');
    // Keep an existing file's bytes under the part that the writes now cover.
    const std::int64_t diskEnd = std::min(end, diskLength_);
    // Past the disk's end the zeros stay, as a gap in the file.
    if (diskEnd <= old) return {};
    auto got = system::readAt(handle_, written_.data() + old,
                              static_cast<std::size_t>(diskEnd - old), old, path_);
    if (!got) return Unexpected{got.error()};
    return {};
}

void BufferedFile::reserve(std::int64_t length) {
    // A negative length reserves nothing.
    written_.reserve(static_cast<std::size_t>(std::max<std::int64_t>(0, length)));
}

std::span<char> BufferedFile::rewritable(std::int64_t offset, std::size_t count) {
    // Only bytes already in written_ can be handed out, since growing it could move the buffer
    // under the span. Out of range gives an empty span and marks nothing dirty.
    if (offset < 0 ||
        offset + static_cast<std::int64_t>(count) > static_cast<std::int64_t>(written_.size())) {
        return {};
    }
    // Marked before the caller changes the bytes, since those changes are never seen here.
    dirty_ = true;
    return {written_.data() + offset, count};
}

Status BufferedFile::write(std::string_view bytes) {
    const auto end = offset_ + static_cast<std::int64_t>(bytes.size());
    if (offset_ == static_cast<std::int64_t>(written_.size())) {
        // Written on at the end: the bytes cover all that they add, with nothing to keep.
        written_.append(bytes);
    } else {
        // A write inside the buffer or across its end: grow first, filling from disk, then copy
        // over.
        if (end > static_cast<std::int64_t>(written_.size())) {
            if (auto extended = extendWritten(end); !extended) return extended;
        }
        bytes.copy(written_.data() + offset_, bytes.size());
    }
    offset_ = end;
    dirty_ = true;
    return {};
}

Status BufferedFile::writeAt(std::int64_t offset, std::string_view bytes) {
    seek(offset);
    return write(bytes);
}

Status BufferedFile::writeBack() {
    std::size_t size = written_.size();
    // A write fault writes only the first fault_->after bytes (at least 0) and then fails; e.g.
    // with after = 100 and 300 bytes written, 100 reach the disk before the fault's error.
    const bool faulty =
        fault_ && fault_->operation == "write" && fault_->after < static_cast<std::int64_t>(size);
    if (faulty) size = static_cast<std::size_t>(std::max<std::int64_t>(0, fault_->after));
    // The whole buffer goes in one call from offset 0, so only bytes [0, size) are written.
    if (auto written = system::writeAt(handle_, written_.data(), size, 0, path_); !written) {
        return written;
    }
    if (faulty) return failure("write", path_, fault_->error);
    return {};
}

Status BufferedFile::close() {
    // A file closed already or moved from has nothing to do.
    if (handle_ == kNoFile) return {};
    Status result;
    // An uncommitted temporary file is dropped: written back, it would only be deleted.
    if (dirty_ && target_.empty()) result = writeBack();
    dirty_ = false;
    // A close error is reported only when writing back succeeded, so the caller sees the first
    // failure.
    if (const int error = system::close(std::exchange(handle_, kNoFile)); error != 0 && result) {
        result = failure("write", path_, error);
    }
    // temporaryName_ is cleared, so a second close() removes nothing.
    if (!temporaryName_.empty()) system::removeName(folder_, std::exchange(temporaryName_, {}));
    folder_ = {};
    // Both buffers go back to the pool, leaving this file's strings empty.
    spareBuffers().give(written_);
    spareBuffers().give(window_);
    return result;
}

Status BufferedFile::commit(bool replace) {
    if (handle_ == kNoFile) return {};
    Status result;
    // Each step runs only if the one before succeeded: write back, flush, then name, so a file
    // gets its name only after its bytes were flushed.
    if (dirty_) result = writeBack();
    dirty_ = false;
    if (result) result = system::flush(handle_, path_);
    if (result) result = system::nameIt(handle_, folder_, temporaryName_, target_, replace);
    // Still open: the caller may let it replace what took the name.
    if (!result && result.error().problem == FileProblem::appeared) return result;
    // With target_ cleared, close() no longer treats the file as temporary; dirty_ is already
    // false, so nothing is written again.
    target_.clear();
    auto closed = close();
    // A failure to write or to name wins over one from closing.
    return result ? closed : result;
}

Expected<FileLock, FileError> takeLock(const Folder& folder, const std::string& path,
                                       const Faults& faults) {
    // A create fault fails the lock; a link fault makes FileLock::take treat the path as a link.
    if (auto fault = faults.find("create", path)) return failure("create", path, fault->error);
    return FileLock::take(folder, path, faults.find("link", path).has_value());
}

}  // namespace quendral::platform

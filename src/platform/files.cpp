#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <vector>

namespace quendral::platform {
namespace {

constexpr std::size_t kWindowBytes = std::size_t{64} * 1024;

Unexpected<FileError> failure(const char* operation, const std::string& path, int error = errno) {
    return systemfailure(operation, path, error);
}

// The folder a path's file lies in, for the calls that work on folders.
std::string folderof(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Six letters or digits, unpredictable enough that a name made of them is free first time.
std::string randomsuffix() {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[6] = {};
    (void)::getrandom(bytes, sizeof bytes, 0);  // never fails for so few bytes
    std::string suffix;
    for (unsigned char b : bytes)
        suffix += kAlphabet[b % (sizeof kAlphabet - 1)];
    return suffix;
}

constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::size_t kSuffixLength = 6;
constexpr int kNameAttempts = 100;  // fresh names tried before giving up

// A fresh name beside `target` for its file while it is written.
std::string temporaryname(const std::string& target) {
    return std::string{target}.append(kTemporaryMark) + randomsuffix();
}

// Another file took the name the new one was to have.
Unexpected<FileError> appeared(const std::string& target) {
    return Unexpected{FileError{"replace", target, "", FileProblem::appeared}};
}

// Flushes a folder's entries, so that a renamed or linked file is there after a crash.
void syncfolder(const std::string& path) {
    const int fd = ::open(folderof(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);  // some file systems cannot flush a folder; the rename stands anyway
    ::close(fd);
}

// Gives the file open as `fd` the free name `name` (EEXIST when it is taken).
int linkname(int fd, const std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
}

}  // namespace

OpenFiles::~OpenFiles() {
    (void)closeall();
}

std::optional<Fault> OpenFiles::faultfor(const std::string& operation,
                                         const std::string& path) const {
    for (const Fault& fault : faults_) {
        const bool applies = operation.empty()
                                 ? fault.operation == "read" || fault.operation == "write"
                                 : fault.operation == operation;
        if (applies && path.rfind(fault.path, 0) == 0) return fault;
    }
    return std::nullopt;
}

OpenFiles::File& OpenFiles::adopt(int number, int fd, const std::string& path,
                                  std::int64_t length) {
    File f;
    f.fd = fd;
    f.path = path;
    f.disklength = length;
    f.fault = faultfor("", path);
    return files_[number] = std::move(f);
}

Status OpenFiles::openforreading(int number, const std::string& path) {
    (void)close(number);
    if (auto fault = faultfor("open", path)) return failure("open", path, fault->error);
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return failure("open", path);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return Unexpected{FileError{"open", path, "", FileProblem::notregular}};
    }
    adopt(number, fd, path, info.st_size);
    return {};
}

Expected<FileLock, FileError> OpenFiles::lock(const std::string& path) const {
    if (auto fault = faultfor("create", path)) return failure("create", path, fault->error);
    return FileLock::take(path);
}

Status OpenFiles::openlocked(int number, const FileLock& lock, const char* operation) {
    (void)close(number);
    if (auto fault = faultfor(operation, lock.path())) {
        return failure(operation, lock.path(), fault->error);
    }
    // A descriptor of our own over the same open file: closing it keeps the lock.
    const int fd = ::fcntl(lock.descriptor(), F_DUPFD_CLOEXEC, 0);
    if (fd < 0) return failure(operation, lock.path());
    adopt(number, fd, lock.path(), lock.length());
    return {};
}

Status OpenFiles::openpositioned(int number, const FileLock& lock) {
    return openlocked(number, lock, "create");
}

Status OpenFiles::opensequential(int number, const FileLock& lock) {
    return openlocked(number, lock, "open");
}

Status OpenFiles::opentemporary(int number, const std::string& target) {
    (void)close(number);
    if (auto fault = faultfor("create", target)) return failure("create", target, fault->error);
    int fd = -1;
    if (!faultfor("tmpfile", target)) {
        fd = ::open(folderof(target).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    }
    if (fd < 0) return opennamed(number, target);
    adopt(number, fd, target, 0).target = target;
    return {};
}

// For file systems without nameless files: a fresh name beside the target, with the
// permissions an ordinary new file gets.
Status OpenFiles::opennamed(int number, const std::string& target) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string name = temporaryname(target);
        const int fd =
            ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return failure("create", target);
        File& f = adopt(number, fd, target, 0);
        f.target = target;
        f.tempname = name;
        return {};
    }
    return failure("create", target, EEXIST);
}

OpenFiles::File& OpenFiles::file(int number) {
    return files_.at(number);
}
const OpenFiles::File& OpenFiles::file(int number) const {
    return files_.at(number);
}

std::int64_t OpenFiles::lengthof(const File& f) {
    return std::max<std::int64_t>(f.disklength, static_cast<std::int64_t>(f.written.size()));
}

bool OpenFiles::isopen(int number) const {
    return files_.contains(number);
}
std::int64_t OpenFiles::length(int number) const {
    return lengthof(file(number));
}
std::int64_t OpenFiles::position(int number) const {
    return file(number).offset + 1;
}
bool OpenFiles::eof(int number) const {
    const File& f = file(number);
    return f.offset >= lengthof(f);
}
void OpenFiles::seek(int number, std::int64_t position) {
    file(number).offset = std::max<std::int64_t>(0, position - 1);
}

Status OpenFiles::fillwindow(File& f, std::int64_t at, std::size_t want) {
    f.window.clear();
    f.windowstart = at;
    if (at >= f.disklength) return {};
    std::size_t size = std::max(want, kWindowBytes);
    std::int64_t readable = f.disklength;
    if (f.fault && f.fault->operation == "read") {
        if (at >= f.fault->after) return failure("read", f.path, f.fault->error);
        readable = std::min(readable, f.fault->after);
    }
    size = static_cast<std::size_t>(
        std::min<std::int64_t>(static_cast<std::int64_t>(size), readable - at));
    f.window.resize(size);
    std::size_t got = 0;
    while (got < size) {
        ssize_t n = ::pread(f.fd, f.window.data() + got, size - got, at + got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return failure("read", f.path);
        if (n == 0) break;  // the file shrank under us: what is gone reads as the end
        got += static_cast<std::size_t>(n);
    }
    f.window.resize(got);
    return {};
}

Expected<std::string, FileError> OpenFiles::read(int number, std::size_t count) {
    File& f = file(number);
    std::string out;
    std::int64_t end = std::min(lengthof(f), f.offset + static_cast<std::int64_t>(count));
    out.reserve(static_cast<std::size_t>(std::max<std::int64_t>(0, end - f.offset)));
    while (f.offset < end) {
        auto at = f.offset;
        if (at < static_cast<std::int64_t>(f.written.size())) {
            auto take = std::min<std::int64_t>(end, f.written.size()) - at;
            out.append(f.written, static_cast<std::size_t>(at), static_cast<std::size_t>(take));
            f.offset += take;
            continue;
        }
        auto windowend = f.windowstart + static_cast<std::int64_t>(f.window.size());
        if (at < f.windowstart || at >= windowend) {
            if (auto filled = fillwindow(f, at, static_cast<std::size_t>(end - at)); !filled) {
                return Unexpected{filled.error()};
            }
            windowend = f.windowstart + static_cast<std::int64_t>(f.window.size());
            if (f.window.empty()) break;
        }
        auto take = std::min(end, windowend) - at;
        out.append(f.window, static_cast<std::size_t>(at - f.windowstart),
                   static_cast<std::size_t>(take));
        f.offset += take;
    }
    return out;
}

Expected<std::string, FileError> OpenFiles::read(int number, std::size_t count,
                                                 std::int64_t position) {
    seek(number, position);
    return read(number, count);
}

Status OpenFiles::extendwritten(File& f, std::int64_t end) {
    auto old = static_cast<std::int64_t>(f.written.size());
    if (end <= old) return {};
    f.written.resize(static_cast<std::size_t>(end), '\0');
    // Keep an existing file's bytes under the part that the writes now cover.
    std::int64_t diskend = std::min(end, f.disklength);
    for (std::int64_t at = old; at < diskend;) {
        ssize_t n =
            ::pread(f.fd, f.written.data() + at, static_cast<std::size_t>(diskend - at), at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return failure("read", f.path);
        if (n == 0) break;
        at += n;
    }
    return {};
}

void OpenFiles::reserve(int number, std::int64_t length) {
    file(number).written.reserve(static_cast<std::size_t>(std::max<std::int64_t>(0, length)));
}

std::span<char> OpenFiles::rewritable(int number, std::int64_t position, std::size_t count) {
    File& f = file(number);
    const std::int64_t start = position - 1;
    if (start < 0 ||
        start + static_cast<std::int64_t>(count) > static_cast<std::int64_t>(f.written.size())) {
        return {};
    }
    f.dirty = true;
    return {f.written.data() + start, count};
}

Status OpenFiles::write(int number, std::string_view bytes) {
    return writeat(file(number), bytes);
}

Status OpenFiles::write(int number, std::string_view bytes, std::int64_t position) {
    File& f = file(number);
    f.offset = std::max<std::int64_t>(0, position - 1);
    return writeat(f, bytes);
}

Status OpenFiles::writeat(File& f, std::string_view bytes) {
    auto end = f.offset + static_cast<std::int64_t>(bytes.size());
    if (f.offset == static_cast<std::int64_t>(f.written.size())) {
        // Written on at the end: the bytes cover all that they add, with nothing to keep.
        f.written.append(bytes);
    } else {
        if (end > static_cast<std::int64_t>(f.written.size())) {
            if (auto extended = extendwritten(f, end); !extended) return extended;
        }
        bytes.copy(f.written.data() + f.offset, bytes.size());
    }
    f.offset = end;
    f.dirty = true;
    return {};
}

Expected<int, FileError> OpenFiles::nextbyte(File& f) {
    std::string_view bytes;
    if (auto got = athand(f, bytes); !got) return Unexpected{got.error()};
    if (bytes.empty()) return -1;
    ++f.offset;
    return static_cast<unsigned char>(bytes.front());
}

inline Status OpenFiles::athand(File& f, std::string_view& bytes, std::size_t atleast) {
    if (f.offset < static_cast<std::int64_t>(f.written.size())) {
        bytes = std::string_view{f.written}.substr(static_cast<std::size_t>(f.offset));
        return {};
    }
    const auto windowend = f.windowstart + static_cast<std::int64_t>(f.window.size());
    const bool inwindow = f.offset >= f.windowstart && f.offset < windowend;
    if (!inwindow ||
        (windowend - f.offset < static_cast<std::int64_t>(atleast) && windowend < lengthof(f))) {
        bytes = {};
        if (f.offset >= lengthof(f)) return {};
        if (auto filled = fillwindow(f, f.offset, atleast); !filled) return filled;
    }
    bytes = std::string_view{f.window}.substr(static_cast<std::size_t>(f.offset - f.windowstart));
    return {};
}

Expected<std::string_view, FileError> OpenFiles::peek(int number, std::size_t atleast) {
    std::string_view bytes;
    if (auto got = athand(file(number), bytes, atleast); !got) return Unexpected{got.error()};
    return bytes;
}

Expected<bool, FileError> OpenFiles::gatherfield(File& f) {
    std::string& field = f.fieldtext;
    field.clear();
    bool started = false;  // a character other than a leading blank has been read
    for (;;) {
        std::string_view bytes;
        if (auto got = athand(f, bytes); !got) return Unexpected{got.error()};
        if (bytes.empty()) return started;
        const char* const first = bytes.data();
        const char* const last = first + bytes.size();
        const char* p = first;
        if (!started) {
            while (p < last && *p == ' ')
                ++p;
        }
        const char* end = p;
        while (end < last && *end != ',' && *end != '\n' && *end != '\r')
            ++end;
        field.append(p, static_cast<std::size_t>(end - p));
        started = started || end > p;
        f.offset += end - first;
        if (end == last) continue;
        ++f.offset;
        if (*end == '\r') {
            // CR LF ends the line; a lone CR ends it as well.
            auto peek = nextbyte(f);
            if (!peek) return Unexpected{peek.error()};
            if (*peek >= 0 && *peek != '\n') --f.offset;
        }
        return true;
    }
}

Expected<bool, FileError> OpenFiles::readfield(int number, std::string_view& field) {
    File& f = file(number);
    std::string_view bytes;
    if (auto got = athand(f, bytes); !got) return Unexpected{got.error()};
    // Almost every field lies, with the byte after its end, in the bytes at hand.
    const char* const first = bytes.data();
    const char* const last = first + bytes.size();
    const char* p = first;
    while (p < last && *p == ' ')
        ++p;
    const char* end = p;
    while (end < last && *end != ',' && *end != '\n' && *end != '\r')
        ++end;
    if (last - end > 1) {
        field = {p, static_cast<std::size_t>(end - p)};
        f.offset += end + 1 - first;
        if (*end == '\r' && end[1] == '\n') ++f.offset;
        return true;
    }
    auto found = gatherfield(f);
    if (!found) return Unexpected{found.error()};
    field = f.fieldtext;
    return *found;
}

Status OpenFiles::writeback(File& f) {
    std::size_t size = f.written.size();
    const bool faulty = f.fault && f.fault->operation == "write" &&
                        f.fault->after < static_cast<std::int64_t>(size);
    if (faulty) size = static_cast<std::size_t>(std::max<std::int64_t>(0, f.fault->after));
    for (std::size_t done = 0; done < size;) {
        ssize_t n = ::pwrite(f.fd, f.written.data() + done, size - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return failure("write", f.path);
        done += static_cast<std::size_t>(n);
    }
    if (faulty) return failure("write", f.path, f.fault->error);
    return {};
}

Status OpenFiles::close(int number) {
    auto it = files_.find(number);
    if (it == files_.end()) return {};
    File f = std::move(it->second);
    files_.erase(it);
    Status result;
    // An uncommitted temporary file is dropped: written back, it would only be deleted.
    if (f.dirty && f.target.empty()) result = writeback(f);
    if (::close(f.fd) != 0 && result) result = failure("write", f.path);
    if (!f.tempname.empty()) ::unlink(f.tempname.c_str());
    return result;
}

Status OpenFiles::closeall() {
    Status first;
    while (!files_.empty()) {
        auto closed = close(files_.begin()->first);
        if (!closed && first) first = closed;
    }
    return first;
}

// The flushed file gets its name; `replace` says whether what has the name may go.
Status OpenFiles::nameit(File& f, bool replace) {
    const std::string& target = f.target;
    if (!replace) {
        // Both ways fail rather than replace a file that took the name meanwhile.
        const int named = f.tempname.empty() ? linkname(f.fd, target)
                                             : ::renameat2(AT_FDCWD, f.tempname.c_str(), AT_FDCWD,
                                                           target.c_str(), RENAME_NOREPLACE);
        if (named == 0) {
            f.tempname.clear();
            return {};
        }
        if (errno == EEXIST) return appeared(target);
        if (f.tempname.empty() || (errno != EINVAL && errno != ENOSYS)) {
            return failure("replace", target);
        }
        if (exists(target)) return appeared(target);
    }
    // A name can only be linked where none is; the rename then takes the target's place.
    for (int attempt = 0; attempt < kNameAttempts && f.tempname.empty(); ++attempt) {
        const std::string name = temporaryname(target);
        if (linkname(f.fd, name) == 0) {
            f.tempname = name;
        } else if (errno != EEXIST) {
            return failure("replace", target);
        }
    }
    if (f.tempname.empty()) return failure("replace", target, EEXIST);
    if (::rename(f.tempname.c_str(), target.c_str()) != 0) return failure("replace", target);
    f.tempname.clear();
    return {};
}

Status OpenFiles::commit(int number, bool replace) {
    auto it = files_.find(number);
    if (it == files_.end()) return {};
    File& f = it->second;
    Status result;
    if (f.dirty) result = writeback(f);
    f.dirty = false;
    if (result && ::fsync(f.fd) != 0) result = failure("write", f.path);
    struct stat old {};
    if (result && replace && ::lstat(f.target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        (void)::fchmod(f.fd, old.st_mode & 07777);
    }
    if (result) result = nameit(f, replace);
    // Still open: the caller may let it replace what took the name.
    if (!result && result.error().problem == FileProblem::appeared) return result;
    if (result) syncfolder(f.target);
    f.target.clear();
    auto closed = close(number);
    return result ? closed : result;
}

Expected<std::int64_t, FileError> filelength(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return std::int64_t{0};
        return failure("open", path);
    }
    return static_cast<std::int64_t>(info.st_size);
}

bool exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

bool isemptyfile(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size == 0;
}

void removestale(const std::string& target) {
    const std::string folder = folderof(target);
    const auto slash = target.rfind('/');
    const std::string prefix = (slash == std::string::npos ? target : target.substr(slash + 1)) +
                               std::string{kTemporaryMark};
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.size() != prefix.size() + kSuffixLength || !name.starts_with(prefix)) continue;
        const std::string_view suffix = name.substr(prefix.size());
        if (!std::all_of(suffix.begin(), suffix.end(),
                         [](char c) { return std::isalnum(static_cast<unsigned char>(c)); })) {
            continue;
        }
        struct stat info {};
        if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode)) {
            (void)::unlinkat(::dirfd(dir), entry->d_name, 0);
        }
    }
    ::closedir(dir);
}

Status savefile(const std::string& path, std::string_view bytes, bool replace) {
    OpenFiles files;
    if (auto opened = files.opentemporary(1, path); !opened) return opened;
    if (auto written = files.write(1, bytes, 1); !written) return written;
    return files.commit(1, replace);
}

}  // namespace quendral::platform

#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <vector>

namespace quendral::platform {
namespace {

constexpr std::size_t kWindowBytes = std::size_t{64} * 1024;

std::string systemreason(int error) {
    return std::generic_category().message(error);
}

Unexpected<FileError> failure(const char* operation, const std::string& path, int error = errno) {
    return Unexpected{FileError{operation, path, systemreason(error)}};
}

}  // namespace

OpenFiles::~OpenFiles() {
    (void)closeall();
}

std::optional<Fault> OpenFiles::faultfor(const std::string& operation,
                                         const std::string& path) const {
    if (!fault_ || path.rfind(fault_->path, 0) != 0) return std::nullopt;
    if (!operation.empty() && fault_->operation != operation) return std::nullopt;
    return fault_;
}

Status OpenFiles::open(int number, const std::string& path, int flags, const char* operation) {
    (void)close(number);
    if (auto fault = faultfor(operation, path)) return failure(operation, path, fault->error);
    int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    if (fd < 0) return failure(operation, path);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        int error = errno;
        ::close(fd);
        return failure(operation, path, error);
    }
    if (S_ISDIR(info.st_mode)) {
        ::close(fd);
        return failure(operation, path, EISDIR);
    }
    File f;
    f.fd = fd;
    f.path = path;
    f.disklength = info.st_size;
    f.fault = faultfor("", path);
    files_[number] = std::move(f);
    return {};
}

Status OpenFiles::openforreading(int number, const std::string& path) {
    return open(number, path, O_RDONLY, "open");
}

Status OpenFiles::openpositioned(int number, const std::string& path) {
    return open(number, path, O_RDWR | O_CREAT, "create");
}

Status OpenFiles::opensequential(int number, const std::string& path) {
    return open(number, path, O_RDONLY, "open");
}

Expected<std::string, FileError> OpenFiles::opentemporary(int number, const std::string& prefix) {
    (void)close(number);
    if (auto fault = faultfor("create", prefix)) {
        return failure("create", prefix + "XXXXXX", fault->error);
    }
    std::vector<char> name(prefix.begin(), prefix.end());
    for (char c : std::string_view{"XXXXXX"})
        name.push_back(c);
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) return failure("create", prefix + "XXXXXX");
    // mkstemp makes the file private; a map file is an ordinary document.
    mode_t mask = ::umask(0);
    ::umask(mask);
    (void)::fchmod(fd, 0666 & ~mask);
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    File f;
    f.fd = fd;
    f.path = name.data();
    f.fault = faultfor("", f.path);
    files_[number] = std::move(f);
    return std::string{name.data()};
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

Expected<int, FileError> OpenFiles::readbyte(int number) {
    return nextbyte(file(number));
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

Expected<std::optional<std::string>, FileError> OpenFiles::readfield(int number) {
    std::string field;
    auto found = readfield(number, field);
    if (!found) return Unexpected{found.error()};
    if (!*found) return std::optional<std::string>{};
    return std::optional{std::move(field)};
}

Expected<bool, FileError> OpenFiles::readfield(int number, std::string& field) {
    File& f = file(number);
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
    auto found = readfield(number, f.fieldtext);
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
    if (f.dirty) result = writeback(f);
    if (::close(f.fd) != 0 && result) result = failure("write", f.path);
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

Status deletefile(const std::string& path) {
    if (::unlink(path.c_str()) != 0) return failure("delete", path);
    return {};
}

Status renamefile(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) return failure("rename", from);
    return {};
}

Expected<std::int64_t, FileError> filelength(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return std::int64_t{0};
        return failure("open", path);
    }
    return static_cast<std::int64_t>(info.st_size);
}

}  // namespace quendral::platform

#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/system_files.h"

namespace quendral::platform {
namespace {

constexpr std::size_t kWindowBytes = std::size_t{64} * 1024;

Unexpected<FileError> failure(const char* operation, const std::string& path, int error) {
    return systemfailure(operation, path, error);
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

OpenFiles::File& OpenFiles::adopt(int number, NativeFile handle, const std::string& path,
                                  std::int64_t length) {
    File f;
    f.handle = handle;
    f.path = path;
    f.disklength = length;
    f.fault = faultfor("", path);
    return files_[number] = std::move(f);
}

Status OpenFiles::openforreading(int number, const std::string& path) {
    (void)close(number);
    if (auto fault = faultfor("open", path)) return failure("open", path, fault->error);
    auto opened = system::openforreading(path);
    if (!opened) return Unexpected{opened.error()};
    adopt(number, opened->file, path, opened->length);
    return {};
}

Expected<FileLock, FileError> OpenFiles::lock(const std::string& path) const {
    if (auto fault = faultfor("create", path)) return failure("create", path, fault->error);
    return FileLock::take(path, faultfor("link", path).has_value());
}

Status OpenFiles::openlocked(int number, const FileLock& lock, const char* operation) {
    (void)close(number);
    if (auto fault = faultfor(operation, lock.path())) {
        return failure(operation, lock.path(), fault->error);
    }
    // A handle of our own over the same open file: closing it keeps the lock.
    auto handle = system::duplicate(lock, operation);
    if (!handle) return Unexpected{handle.error()};
    adopt(number, *handle, lock.path(), lock.length());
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
    const NativeFile handle =
        faultfor("tmpfile", target) ? kNoFile : system::createnameless(target);
    if (handle == kNoFile) return opennamed(number, target);
    adopt(number, handle, target, 0).target = target;
    return {};
}

// For file systems without nameless files: a fresh name beside the target, with the
// permissions an ordinary new file gets.
Status OpenFiles::opennamed(int number, const std::string& target) {
    for (int attempt = 0; attempt < system::kNameAttempts; ++attempt) {
        const std::string name = system::temporaryname(target);
        int error = 0;
        const NativeFile handle = system::createnew(name, error);
        if (handle == kNoFile && error == EEXIST) continue;
        if (handle == kNoFile) return failure("create", target, error);
        File& f = adopt(number, handle, target, 0);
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
    // A file that shrank under us reads as ending where it ends now.
    auto got = system::readat(f.handle, f.window.data(), size, at, f.path);
    if (!got) return Unexpected{got.error()};
    f.window.resize(*got);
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
    const std::int64_t diskend = std::min(end, f.disklength);
    if (diskend <= old) return {};
    auto got = system::readat(f.handle, f.written.data() + old,
                              static_cast<std::size_t>(diskend - old), old, f.path);
    if (!got) return Unexpected{got.error()};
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
    if (auto written = system::writeat(f.handle, f.written.data(), size, 0, f.path); !written) {
        return written;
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
    if (const int error = system::close(f.handle); error != 0 && result) {
        result = failure("write", f.path, error);
    }
    if (!f.tempname.empty()) system::removename(f.tempname);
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

Status OpenFiles::commit(int number, bool replace) {
    auto it = files_.find(number);
    if (it == files_.end()) return {};
    File& f = it->second;
    Status result;
    if (f.dirty) result = writeback(f);
    f.dirty = false;
    if (result) result = system::flush(f.handle, f.path);
    if (result) result = system::nameit(f.handle, f.tempname, f.target, replace);
    // Still open: the caller may let it replace what took the name.
    if (!result && result.error().problem == FileProblem::appeared) return result;
    f.target.clear();
    auto closed = close(number);
    return result ? closed : result;
}

Status savefile(const std::string& path, std::string_view bytes, bool replace) {
    removestale(path);
    OpenFiles files;
    if (auto opened = files.opentemporary(1, path); !opened) return opened;
    if (auto written = files.write(1, bytes, 1); !written) return written;
    return files.commit(1, replace);
}

}  // namespace quendral::platform

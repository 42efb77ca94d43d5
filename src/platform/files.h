#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/expected.h"

// Numbered open files with 1-based byte positions.
//
// Files opened for positioned access keep the bytes written to them in memory and write them
// back when they are closed, so that many small positioned writes cost no system call each.
// Reads go through a read-ahead window, so reading a byte at a time is cheap too.
namespace quendral::platform {

struct FileError {
    std::string operation;  // "open", "read", "create", "write", "delete", "rename"
    std::string path;
    std::string reason;  // the system's own words
};

using Status = Expected<void, FileError>;

// A failure made to happen, as a locked folder, a bad disk or a full one would make it: every
// `operation` on a file whose path begins with `path` fails with the system error `error`.
// Reads and writes first go through for the bytes before offset `after`.
struct Fault {
    std::string operation;  // "open", "create", "read" or "write"
    std::string path;
    int error = 0;
    std::int64_t after = 0;
};

class OpenFiles {
  public:
    OpenFiles() = default;
    OpenFiles(const OpenFiles&) = delete;
    OpenFiles& operator=(const OpenFiles&) = delete;
    // Closes what is still open; a failure to write back is lost here, so callers that care
    // call closeall() themselves first.
    ~OpenFiles();

    // Binary reading only: the file is never created or changed.
    Status openforreading(int number, const std::string& path);
    // Reading and writing at positions: a missing file is created empty, an existing file
    // keeps its content.
    Status openpositioned(int number, const std::string& path);
    // A new file beside `prefix` with a unique name that starts with it, open for
    // positioned access. Yields the file's path.
    Expected<std::string, FileError> opentemporary(int number, const std::string& prefix);
    // Text read from the first byte on by readfield().
    Status opensequential(int number, const std::string& path);

    // Up to `count` bytes from the current position, or from 1-based `position`; fewer when
    // the file ends first. The current position moves past what was read.
    Expected<std::string, FileError> read(int number, std::size_t count);
    Expected<std::string, FileError> read(int number, std::size_t count, std::int64_t position);
    // The next byte from the current position, 0 to 255, or -1 at the end of the file.
    Expected<int, FileError> readbyte(int number);
    // Moves the current position to 1-based `position`, which may lie past the end.
    void seek(int number, std::int64_t position);
    // The bytes from the current position on that are at hand without a system call, after
    // filling the read-ahead window when fewer than `atleast` are and the file holds more;
    // empty at the end of the file. The view lasts until the file is next used. For readers
    // that take many small items at a time and then skip() past what they took.
    Expected<std::string_view, FileError> peek(int number, std::size_t atleast = 1);
    void skip(int number, std::size_t count) {
        file(number).offset += static_cast<std::int64_t>(count);
    }
    // Makes room in memory for a positioned file of `length` bytes, so that writes up to it
    // never move what is already written. Changes nothing in the file.
    void reserve(int number, std::int64_t length);
    Status write(int number, std::string_view bytes);
    Status write(int number, std::string_view bytes, std::int64_t position);
    // A positioned file's own `count` bytes from 1-based `position` on, to be changed in
    // place, when every one of them has been written already; empty otherwise, and write()
    // is then the way. Many small rewrites thus cost no call each. The span lasts until the
    // file is next used.
    std::span<char> rewritable(int number, std::int64_t position, std::size_t count);

    std::int64_t length(int number) const;
    // 1-based current position.
    std::int64_t position(int number) const;
    // True once reading has reached the end of the file.
    bool eof(int number) const;

    // The next comma- or line-separated field, blanks before it skipped; an empty line is one
    // empty field. Empty optional when the file has no further field.
    Expected<std::optional<std::string>, FileError> readfield(int number);
    // The same into `field`, whose room is reused from call to call; false when the file has
    // no further field.
    Expected<bool, FileError> readfield(int number, std::string& field);
    // The same as a view of the file's own bytes, valid until the file is next used.
    Expected<bool, FileError> readfield(int number, std::string_view& field);

    // Makes files opened from now on fail as `fault` says.
    void inject(Fault fault) { fault_ = std::move(fault); }

    bool isopen(int number) const;
    std::size_t opencount() const { return files_.size(); }

    Status close(int number);
    // Closes every open file; reports the first failure but closes them all.
    Status closeall();

  private:
    struct File {
        int fd = -1;
        std::string path;
        std::int64_t disklength = 0;  // on disk; written bytes reach it only at close
        std::int64_t offset = 0;      // 0-based current position
        std::string written;          // positioned files: bytes [0, size) as written so far
        bool dirty = false;
        std::string window;  // read-ahead copy of disk bytes from windowstart on
        std::int64_t windowstart = 0;
        std::string fieldtext;  // a viewed field that did not lie whole in one window
        std::optional<Fault> fault;
    };

    Status open(int number, const std::string& path, int flags, const char* operation);
    // The injected fault for this operation on `path`, if there is one.
    std::optional<Fault> faultfor(const std::string& operation, const std::string& path) const;
    File& file(int number);
    const File& file(int number) const;
    static std::int64_t lengthof(const File& f);
    static Expected<int, FileError> nextbyte(File& f);  // -1 at end of file
    // What peek() gives.
    static Status athand(File& f, std::string_view& bytes, std::size_t atleast = 1);
    static Status writeat(File& f, std::string_view bytes);
    static Status fillwindow(File& f, std::int64_t at, std::size_t want);
    static Status extendwritten(File& f, std::int64_t end);
    static Status writeback(File& f);

    std::map<int, File> files_;
    std::optional<Fault> fault_;
};

Status deletefile(const std::string& path);
Status renamefile(const std::string& from, const std::string& to);
// 0 for a file that does not exist.
Expected<std::int64_t, FileError> filelength(const std::string& path);

}  // namespace quendral::platform

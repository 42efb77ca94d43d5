#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/expected.h"
#include "platform/file_error.h"
#include "platform/file_lock.h"
#include "platform/native_file.h"

// Numbered open files with 1-based byte positions.
//
// Files opened for positioned access keep the bytes written to them in memory and write them
// back when they are closed, so that many small positioned writes cost no system call each.
// Reads go through a read-ahead window, so reading a byte at a time is cheap too.
namespace quendral::platform {

// A failure made to happen, as a locked folder, a bad disk or a full one would make it: every
// `operation` on a file whose path begins with `path` fails with the system error `error`.
// Reads and writes first go through for the bytes before offset `after`. "tmpfile" makes the
// folder refuse nameless files, as vfat and exFAT do; "link" makes the system say that a
// working file is a symbolic link or junction, where a test cannot make one.
struct Fault {
    std::string operation;  // "open", "create", "read", "write", "tmpfile" or "link"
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

    // Binary reading only: the file is never created or changed. Anything but a regular
    // file is refused at once (a FIFO would otherwise block).
    Status openforreading(int number, const std::string& path);
    // Takes the lock of a working file (see FileLock), as open() would fail for it.
    Expected<FileLock, FileError> lock(const std::string& path) const;
    // The locked file, for reading and writing at positions; it keeps its content.
    Status openpositioned(int number, const FileLock& lock);
    // The locked file, as text read from the first byte on by readfield().
    Status opensequential(int number, const FileLock& lock);
    // A new file that will be named `target`, open for positioned access. It has no name
    // until commit() gives it one, so a run that is killed leaves nothing behind; where the
    // file system cannot make nameless files it is written under a temporary name beside
    // `target`, which close() removes.
    Status opentemporary(int number, const std::string& target);
    // Writes the temporary file out, flushes it to disk and gives it its name: in place of
    // what has the name when `replace` (a replaced file's permissions carry over; a link is
    // replaced, never written through), and otherwise only while the name is free (failing
    // with `appeared`). The file is closed either way.
    Status commit(int number, bool replace);

    // Up to `count` bytes from the current position, or from 1-based `position`; fewer when
    // the file ends first. The current position moves past what was read.
    Expected<std::string, FileError> read(int number, std::size_t count);
    Expected<std::string, FileError> read(int number, std::size_t count, std::int64_t position);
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
    // empty field. A view of the file's own bytes, valid until the file is next used; false
    // when the file has no further field.
    Expected<bool, FileError> readfield(int number, std::string_view& field);

    // Makes files opened from now on fail as `fault` says, besides the faults made before.
    void inject(Fault fault) { faults_.push_back(std::move(fault)); }

    bool isopen(int number) const;
    std::size_t opencount() const { return files_.size(); }

    Status close(int number);
    // Closes every open file; reports the first failure but closes them all.
    Status closeall();

  private:
    struct File {
        NativeFile handle = kNoFile;
        std::string path;
        std::int64_t disklength = 0;  // on disk; written bytes reach it only at close
        std::int64_t offset = 0;      // 0-based current position
        std::string written;          // positioned files: bytes [0, size) as written so far
        bool dirty = false;
        std::string window;  // read-ahead copy of disk bytes from windowstart on
        std::int64_t windowstart = 0;
        std::string fieldtext;  // a viewed field that did not lie whole in one window
        std::optional<Fault> fault;
        std::string target;    // temporary files: the name commit() gives it
        std::string tempname;  // temporary files that cannot be nameless: the name meanwhile
    };

    File& adopt(int number, NativeFile handle, const std::string& path, std::int64_t length);
    Status openlocked(int number, const FileLock& lock, const char* operation);
    Status opennamed(int number, const std::string& target);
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
    // A field that may straddle the read-ahead window, gathered into f.fieldtext.
    static Expected<bool, FileError> gatherfield(File& f);

    std::map<int, File> files_;
    std::vector<Fault> faults_;
};

// 0 for a file that does not exist.
Expected<std::int64_t, FileError> filelength(const std::string& path);
// Whether anything has the name: a file, a folder or a link, even one that leads nowhere.
bool exists(const std::string& path);
// Whether the name is an empty regular file of its own (not a link to one).
bool isemptyfile(const std::string& path);
// Deletes what temporary files for `target` a killed run left behind.
void removestale(const std::string& target);
// Writes a whole file as commit() does, after removestale(): each output cleans up after itself.
Status savefile(const std::string& path, std::string_view bytes, bool replace);

}  // namespace quendral::platform

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "format/expected.h"
#include "platform/file_error.h"
#include "platform/file_lock.h"
#include "platform/folder.h"
#include "platform/native_file.h"

// What BufferedFile asks of the system: files_posix.cpp or files_windows.cpp gives it, and
// temporary_names.cpp the temporary names. Paths are the system's own bytes on POSIX systems and
// UTF-8 on Windows; a file is found in the folder given with its path (see Folder), and failures
// name it by the path.
namespace quendral::platform::system {

struct Opened {
    NativeFile file = kNoFile;
    std::int64_t length = 0;
};

// An existing regular file, for reading only; anything else fails with `notRegular`.
Expected<Opened, FileError> openForReading(const Folder& folder, const std::string& path);
// The same, for a file that must be the user's own: a link is never followed and fails with
// `linked`, another user's file fails with `foreign`. On Windows, where the owner is not
// asked, a link or junction (a reparse point) is what fails.
Expected<Opened, FileError> openOwnForReading(const Folder& folder, const std::string& path);
// A second handle on the locked file, which it shares its position-free access and lock with;
// failures are told as `operation`'s.
Expected<NativeFile, FileError> duplicate(const FileLock& lock, const char* operation);
// Up to `count` bytes from 0-based `offset` on; fewer only where the file ends.
Expected<std::size_t, FileError> readAt(NativeFile file, char* into, std::size_t count,
                                        std::int64_t offset, const std::string& path);
Status writeAt(NativeFile file, const char* bytes, std::size_t count, std::int64_t offset,
               const std::string& path);
// Flushes what was written to the disk itself.
Status flush(NativeFile file, const std::string& path);
// 0, or the error with which closing tells that written bytes were lost.
int close(NativeFile file);

// A new file without a name in the folder of `target`, or kNoFile where the file system
// cannot make one or the system could not name it later (no /proc).
NativeFile createNameless(const Folder& folder, const std::string& target);
// A new file under the free name of `path` (with `error` EEXIST when the name is taken).
NativeFile createNew(const Folder& folder, const std::string& path, int& error);
// Both hold their file so that removeStale() leaves it alone for as long as it is open: a BSD
// lock on POSIX systems; on Windows the open handle, past which removeStale()'s open, shared
// with no one, cannot get.
// Deletes the temporary name of a file that was never committed.
void removeName(const Folder& folder, const std::string& path);
// Gives the flushed file its name `target`: in place of what has the name when `replace`,
// otherwise only while it is free (failing with `appeared`). `workingName`, the name the file
// has meanwhile (empty for a nameless file), is cleared once the file has its name.
Status nameIt(NativeFile file, const Folder& folder, std::string& workingName,
              const std::string& target, bool replace);

// A fresh name beside `target` for its file while it is written: `target`, ".tmp-" and six
// letters or digits, which removeStale() knows again. Where that would be longer than a name
// may be, a short stand-in made from the name takes the name's place.
std::string temporaryName(const std::string& target);
// Whether a file's name (without its folder) is one that temporaryName() gives `targetName`.
bool isTemporaryName(std::string_view name, std::string_view targetName);
// The length of the part of a path that names its folder, separator included.
std::size_t folderLength(const std::string& path);
// Fresh names tried before giving up.
inline constexpr int kNameAttempts = 100;

}  // namespace quendral::platform::system

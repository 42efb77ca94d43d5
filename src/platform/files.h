#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "format/expected.h"
#include "platform/file_error.h"
#include "platform/folder.h"

// What the file layer offers beyond one open file: questions about names, and whole files
// written at once. Each asks about the file at `path` in `folder` (see Folder); the forms
// without a folder find the path from the working folder.
namespace quendral::platform {

// The length of what has the name, a link's own rather than its target's (so that a link
// that leads nowhere, or round in a loop, has one); 0 for a file that does not exist.
Expected<std::int64_t, FileError> fileLength(const Folder& folder, const std::string& path);
// Whether anything has the name: a file, a folder or a link, even one that leads nowhere.
bool exists(const Folder& folder, const std::string& path);
// Whether the name is an empty regular file of its own (not a link to one).
bool isEmptyFile(const Folder& folder, const std::string& path);
// Deletes what temporary files for `target` a killed run left behind.
void removeStale(const Folder& folder, const std::string& target);
// Writes a whole file as BufferedFile::commit() does, after removeStale(): each output cleans up
// after itself.
Status saveFile(const Folder& folder, const std::string& path, std::string_view bytes,
                bool replace);

inline Expected<std::int64_t, FileError> fileLength(const std::string& path) {
    return fileLength(Folder{}, path);
}
inline bool exists(const std::string& path) {
    return exists(Folder{}, path);
}
inline bool isEmptyFile(const std::string& path) {
    return isEmptyFile(Folder{}, path);
}
inline void removeStale(const std::string& target) {
    removeStale(Folder{}, target);
}
inline Status saveFile(const std::string& path, std::string_view bytes, bool replace) {
    return saveFile(Folder{}, path, bytes, replace);
}

}  // namespace quendral::platform

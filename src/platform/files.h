#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "format/expected.h"
#include "platform/file_error.h"

// What the file layer offers beyond one open file: questions about names, and whole files
// written at once.
namespace quendral::platform {

// 0 for a file that does not exist.
Expected<std::int64_t, FileError> fileLength(const std::string& path);
// Whether anything has the name: a file, a folder or a link, even one that leads nowhere.
bool exists(const std::string& path);
// Whether the name is an empty regular file of its own (not a link to one).
bool isEmptyFile(const std::string& path);
// Deletes what temporary files for `target` a killed run left behind.
void removeStale(const std::string& target);
// Writes a whole file as BufferedFile::commit() does, after removestale(): each output cleans up
// after itself.
Status saveFile(const std::string& path, std::string_view bytes, bool replace);

}  // namespace quendral::platform

/*
 * Writes a whole file through a temporary BufferedFile: stale temporaries are cleared first, then
 * the bytes are written and committed, and the first failure is returned.
 */
#include "platform/files.h"

#include "platform/buffered_file.h"

namespace quendral::platform {

Status saveFile(const Folder& folder, const std::string& path, std::string_view bytes,
                bool replace) {
    removeStale(folder, path);
    auto file = BufferedFile::createTemporary(folder, path);
    if (!file) return Unexpected{file.error()};
    if (auto written = file->write(bytes); !written) return written;
    return file->commit(replace);
}

}  // namespace quendral::platform

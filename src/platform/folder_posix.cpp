// The run's folder on POSIX systems: a descriptor that finds files, held for the run.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/folder.h"
#include "platform/paths.h"

namespace quendral::platform {

Folder::Held::~Held() {
    ::close(static_cast<int>(handle));
}

Expected<Folder, FileError> Folder::of(const std::string& path, const char* operation) {
    const std::size_t start = nameStart(path);
    const std::string folder = start == 0 ? "." : path.substr(0, start);
    // O_PATH needs no right to list the folder, only to pass through it, as naming a file in
    // it by its path does.
    const int fileDescriptor = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fileDescriptor < 0) return systemFailure(operation, path, errno);
    Folder opened;
    opened.held_ = std::make_shared<const Held>(NativeFile{fileDescriptor});
    return opened;
}

std::string Folder::nameOf(const std::string& path) const {
    if (!held_) return path;
    const std::string name = path.substr(nameStart(path));
    // A path that ends in its folder's separator names the folder itself.
    return name.empty() ? "." : name;
}

}  // namespace quendral::platform

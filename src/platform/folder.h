#pragma once

#include <memory>
#include <string>

#include "format/expected.h"
#include "platform/file_error.h"
#include "platform/native_file.h"

namespace quendral::platform {

// The folder a run's files lie in, opened once when the run starts and held until it ends,
// so that every file of the run is opened, made, named and deleted in the folder the run
// began in, even when the folder is renamed meanwhile or a link to another takes its place.
//
// On POSIX systems a file is found by the folder's descriptor and its own name. Windows has
// no such calls: there files keep their whole paths, and the folder is held so that no one
// can rename or delete it while the run lasts, which keeps those paths leading to it.
//
// Copies share the one open folder, which closes with the last of them: each file made in a
// folder keeps a copy, so no file outlives its folder. A default folder is the working
// folder as the system finds it anew for each path: its files are found by their whole
// paths, for the one-off reads and writes outside a run.
class Folder {
  public:
    Folder() = default;

    // The folder that the file at `path` lies in. A failure is told as `operation`'s on
    // `path`, as opening the file itself would have failed.
    static Expected<Folder, FileError> of(const std::string& path, const char* operation);

    // The folder's handle; kNoFile for the working folder.
    NativeFile handle() const { return held_ ? held_->handle : kNoFile; }
    // What the system is given for the file at `path` in this folder: on POSIX systems its
    // own name, and otherwise the whole path.
    std::string nameOf(const std::string& path) const;

  private:
    struct Held {
        explicit Held(NativeFile file) : handle(file) {}
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;
        ~Held();
        NativeFile handle;
    };
    std::shared_ptr<const Held> held_;
};

}  // namespace quendral::platform

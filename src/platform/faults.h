#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Failures made to happen, as a locked folder, a bad disk or a full one would make them: the
// tests' way into the file layer. The tool itself never adds one.
namespace quendral::platform {

// Every `operation` on a file whose path begins with `path` fails with the system error
// `error`. Reads and writes first go through for the bytes before offset `after`. "tmpfile"
// makes the folder refuse nameless files, as vfat and exFAT do; "link" makes the system say
// that a working file, or a file read only if it is the user's own, is a symbolic link or
// junction, where a test cannot make one.
struct Fault {
    std::string operation;  // "open", "create", "read", "write", "tmpfile" or "link"
    std::string path;
    int error = 0;
    std::int64_t after = 0;
};

class Faults {
  public:
    void add(Fault fault) { faults_.push_back(std::move(fault)); }

    // The fault for this operation on `path`; an empty operation finds a read or write fault.
    std::optional<Fault> find(const std::string& operation, const std::string& path) const {
        for (const Fault& fault : faults_) {
            const bool applies = operation.empty()
                                     ? fault.operation == "read" || fault.operation == "write"
                                     : fault.operation == operation;
            if (applies && path.rfind(fault.path, 0) == 0) return fault;
        }
        return std::nullopt;
    }

    // Counts in `*bytes` what is read from disk of the files whose path begins with `path`:
    // how a test sees how much of a file a run reads. `bytes` must outlive those files.
    void countReads(std::string path, std::int64_t* bytes) {
        tallies_.push_back({std::move(path), bytes});
    }
    std::int64_t* readTally(const std::string& path) const {
        for (const Tally& tally : tallies_) {
            if (path.rfind(tally.path, 0) == 0) return tally.bytes;
        }
        return nullptr;
    }

  private:
    struct Tally {
        std::string path;
        std::int64_t* bytes;
    };
    std::vector<Fault> faults_;
    std::vector<Tally> tallies_;
};

}  // namespace quendral::platform

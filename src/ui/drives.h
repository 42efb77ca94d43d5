#pragma once

#include <string>
#include <vector>

// The file systems the drive list offers, and the one question the lists ask of them: can a
// folder be read? A seam, so that tests can stand in for drives that fail. Names are the bytes
// the system gives (UTF-8 on Windows).
namespace quendral::ui {

class DriveSystem {
  public:
    virtual ~DriveSystem() = default;

    // The roots of the mounted file systems a user would pick, the system's root first.
    virtual std::vector<std::string> drives() const = 0;
    // 0 when the folder can be listed, otherwise the system's error number.
    virtual int openFolder(const std::string& folder) const = 0;
};

// The machine's own file systems.
class LocalDrives : public DriveSystem {
  public:
    std::vector<std::string> drives() const override;
    int openFolder(const std::string& folder) const override;
};

// Whether an error number means the drive's device is missing or not working, or the drive
// itself is gone (its mount point no longer there).
bool deviceUnavailable(int error);

}  // namespace quendral::ui

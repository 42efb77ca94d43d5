#pragma once

#include <dirent.h>

#include <string>
#include <string_view>

#include "mapbuild/colour_counts.h"

// Whole runs of the tool over arbitrary bytes taken as the picture, by index and by colour,
// each followed by a check of what it left on disk. A broken promise aborts with a line that says
// which one.
namespace quendral::fuzzing {

class WholeRunCheck {
  public:
    // Works in a private folder of its own, in memory (/dev/shm) where there is one.
    WholeRunCheck();
    ~WholeRunCheck();
    WholeRunCheck(const WholeRunCheck&) = delete;
    WholeRunCheck& operator=(const WholeRunCheck&) = delete;

    // `label` names the input in the message of a broken promise.
    void check(std::string_view picture, const std::string& label);

  private:
    // One run in one mode; what it came to, a map or the refusal's text.
    std::string checkMode(std::string_view picture, const std::string& label, PixelValues values);

    std::string folder_;
    std::string picturePath_;
    std::string mapPath_;
    DIR* listing_;       // the folder, listed after every run
    std::string bytes_;  // a file read back, in room kept from one input to the next
};

}  // namespace quendral::fuzzing

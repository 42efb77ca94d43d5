#pragma once

#include <string>
#include <string_view>

// One whole run of the tool over arbitrary bytes taken as the picture, followed by a check of
// what it left on disk. A broken promise aborts with a line that says which one.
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
    std::string folder_;
};

}  // namespace quendral::fuzzing

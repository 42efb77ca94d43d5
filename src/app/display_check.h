#pragma once

#include <QtGlobal>
#include <vector>

// Watches the start of the window system. Qt ends a program that finds no display with an
// abort and several lines of text; while a DisplayCheck lives, that ends instead with one line
// and exit status 1, and Qt's other messages wait until it is gone.
namespace quendral::app {

inline constexpr const char* kNoDisplay =
    "quendral: cannot open a window: no display could be reached (is DISPLAY or WAYLAND_DISPLAY "
    "set?)";

class DisplayCheck {
  public:
    DisplayCheck();
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;
};

}  // namespace quendral::app

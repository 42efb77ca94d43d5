#pragma once

#include <string>
#include <vector>

// What the tool was asked to do on its command line: open its window, with a picture chosen or
// not, or print how to call it.
namespace quendral::app {

inline constexpr const char* kUsage = "Usage: quendral [PICTURE.bmp]";

// What --help prints: the usage line, what the window does and the one argument it takes.
std::string helpText();

// What --version prints: the program's name and the build's version.
std::string versionText();

struct Arguments {
    enum class Action { window, help, version, usage } action = Action::window;
    std::string picture;  // empty when none is given
};

// The arguments after the program's name: none, "--help" (or "-h"), "--version" (or "-v"), or
// one picture ("--" before a name that starts with "-"). Anything else asks for the usage line.
Arguments parseArguments(const std::vector<std::string>& arguments);

}  // namespace quendral::app

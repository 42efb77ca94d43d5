/*
 * Turns the window program's arguments into a single action and supplies the texts it prints for
 * --help and --version; the caller prints helpText, versionText or the usage line according to the
 * action parseArguments returns.
 */
#include "app/arguments.h"

#include "build_facts.h"

namespace quendral::app {

std::string helpText() {
    return std::string{kUsage} +
           "\n"
           "Opens QUENDRAL's window: choose a picture whose pixels are terrain in its drive,\n"
           "folder and file lists, and press \"Make Civ2 map\" to write the game's map\n"
           "file beside it, named after the picture with .mp in place of .bmp.\n"
           "Given PICTURE.bmp, the window opens on its folder with the picture selected;\n"
           "no map is made until you ask.\n"
           "\n"
           "  -h, --help       Show this help.\n"
           "  -v, --version    Show the version.\n"
           "\n"
           "quendral-convert does the same from the command line, for many pictures at once.";
}

std::string versionText() {
    return std::string{"quendral "} + kVersion;
}

Arguments parseArguments(const std::vector<std::string>& arguments) {
    using Action = Arguments::Action;
    // No arguments give the default, the window with no picture.
    if (arguments.empty()) return {};
    const std::string& first = arguments[0];
    if (arguments.size() == 1 && (first == "--help" || first == "-h")) return {Action::help, {}};
    if (arguments.size() == 1 && (first == "--version" || first == "-v")) {
        return {Action::version, {}};
    }
    // "--" lets through a picture whose name starts with "-", as in {"--", "-sea.bmp"}; an empty
    // name after it is a usage error.
    if (arguments.size() == 2 && first == "--" && !arguments[1].empty()) {
        return {Action::window, arguments[1]};
    }
    // A single word that does not start with "-"; "-x", two pictures or an empty word all fall
    // through to usage.
    if (arguments.size() == 1 && !first.empty() && first[0] != '-') return {Action::window, first};
    return {Action::usage, {}};
}

}  // namespace quendral::app

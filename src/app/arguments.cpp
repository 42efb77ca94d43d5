#include "app/arguments.h"

namespace quendral::app {

Arguments parseArguments(const std::vector<std::string>& arguments) {
    using Action = Arguments::Action;
    if (arguments.empty()) return {};
    const std::string& first = arguments[0];
    if (arguments.size() == 1 && (first == "--help" || first == "-h")) return {Action::help, {}};
    if (arguments.size() == 2 && first == "--" && !arguments[1].empty()) {
        return {Action::window, arguments[1]};
    }
    if (arguments.size() == 1 && !first.empty() && first[0] != '-') return {Action::window, first};
    return {Action::usage, {}};
}

}  // namespace quendral::app

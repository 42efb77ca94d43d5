#include "cli/launch.h"

namespace quendral::cli {

Launch launchfor(int arguments, const ConsoleQuery& console) {
    Launch launch;
    launch.wait = console.ownconsole && console.ownconsole();
    launch.usage = launch.wait && arguments <= 0;
    launch.dropped = launch.wait && arguments > 0;
    launch.ask = launch.wait && console.inputIsConsole && console.inputIsConsole();
    return launch;
}

}  // namespace quendral::cli

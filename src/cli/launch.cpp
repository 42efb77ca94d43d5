/*
 * Turns the console answers into launch flags; an unset query counts as false, and every flag
 * stays false outside a window of the program's own.
 */
#include "cli/launch.h"

namespace quendral::cli {

Launch launchFor(int arguments, const ConsoleQuery& console) {
    Launch launch;
    launch.wait = console.ownConsole && console.ownConsole();
    launch.usage = launch.wait && arguments <= 0;
    launch.dropped = launch.wait && arguments > 0;
    launch.ask = launch.wait && console.inputIsConsole && console.inputIsConsole();
    return launch;
}

}  // namespace quendral::cli

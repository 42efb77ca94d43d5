#pragma once

#include "cli/launch.h"

namespace quendral::cli {

// The whole of quendral-convert once its arguments are bytes (UTF-8 on Windows), for both
// entry points: the exit status.
int convertMain(int argc, char* argv[], const ConsoleQuery& console);

}  // namespace quendral::cli

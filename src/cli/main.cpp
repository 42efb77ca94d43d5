// quendral-convert: turns each picture named on the command line into its map file. The
// entry point on POSIX systems; main_windows.cpp is the one on Windows.
#include "cli/console.h"
#include "cli/convert_main.h"

int main(int argc, char* argv[]) {
    using namespace quendral::cli;
    const ConsoleStreams streams;
    return convertMain(argc, argv, {ownConsole, waitForKey, inputIsConsole, readLine});
}

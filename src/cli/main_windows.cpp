// quendral-convert on Windows: its arguments arrive in UTF-16 and are made UTF-8 once, here;
// inside the program a name is bytes, as on POSIX.
#include <string>
#include <vector>

#include "cli/console.h"
#include "cli/convert_main.h"
#include "platform/wide_names.h"

int wmain(int argc, wchar_t* argv[]) {
    using namespace quendral::cli;
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i)
        arguments.push_back(quendral::platform::narrow(argv[i]));
    std::vector<char*> pointers;
    for (std::string& argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    const ConsoleStreams streams;
    return convertMain(argc, pointers.data(), {ownConsole, waitForKey, inputIsConsole, readLine});
}

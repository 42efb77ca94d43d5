#pragma once

#include <string>
#include <vector>

#include "mapbuild/run.h"

// The lines a front end says of a finished run beside its completion text, each front end in
// its own order.
namespace quendral {

enum class RunLinesFor {
    // Under the completion text in the Status window: for a picture read by colour how it was
    // read and what its colours came to, then the notices, then what the run kept of a
    // replaced map and warns of the new one. A refusal has a message box of its own.
    window,
    // On the command line's error stream: the notices, the colour counts or a hint whenever
    // the run counted, why the run was refused (and its note, a line of its own), and the
    // status lines of a map made.
    commandLine,
};

std::vector<std::string> runLines(const RunOutcome& outcome, RunLinesFor front);

}  // namespace quendral

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "mapbuild/colour_counts.h"
#include "mapbuild/host.h"
#include "mapbuild/run_options.h"
#include "platform/failure.h"
#include "platform/folder.h"

namespace quendral {

enum class RunResult {
    notStarted,  // no file selected
    refused,     // the picture was refused or a file failed
    declined,    // the user kept the existing map file
    done,        // the map file is complete
};

// What one run came to, for the front end to show.
struct RunOutcome {
    RunResult result = RunResult::notStarted;
    // Why the run did not start or was refused: the front end shows it (the windows in a
    // message box, after which the progress window goes).
    std::optional<Refusal> refusal;
    std::string mapPath;         // the map made
    platform::Folder folder;     // the folder it was made in, held open for what goes beside it
    std::string completionText;  // "Done!  <map> has been created."
    // What the run saw of the picture's colours, when its options asked for counts.
    std::optional<ColourCounts> colourCounts;
    // Words about the picture that did not end the run.
    std::vector<std::string> notices;
    // What the run says of the map it made, a line each: what it kept of the map it replaced,
    // and where the map breaks the game's conventions. The windows show them in the Status
    // window under the completion text.
    std::vector<std::string> statusLines;
};

// One map-making run for the picture at `picturePath`: the map is written beside it. The
// progress window and the questions on the way go through `host`; an empty path is "You must
// select a file.".
RunOutcome makemap(Host& host, const std::string& picturePath, const RunOptions& options);

}  // namespace quendral

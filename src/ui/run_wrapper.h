#pragma once

#include "mapbuild/run.h"
#include "platform/files.h"

// One run started from a window: the window is held off while it lasts, and no file is left
// open after it, whatever its outcome.
namespace quendral::ui {

// What a window does around a run, in its toolkit's terms.
class RunWindow {
  public:
    virtual ~RunWindow() = default;
    // The buttons that would start another run or end the program are disabled, and the
    // windows take no input but the run's own message boxes.
    virtual void beginRun() = 0;
    // Input and the buttons come back, and the focus returns where it was.
    virtual void endRun() = 0;
};

// What the run works with, kept by the window from one run to the next.
struct RunParts {
    RunState& state;
    Host& host;
    platform::OpenFiles& files;
};

RunOutcome runWrapper(RunWindow& window, const RunParts& parts);

}  // namespace quendral::ui

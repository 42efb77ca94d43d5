#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "mapbuild/host.h"
#include "mapbuild/run.h"

// One run started from a window: the window is held off while it lasts, and what the run came
// to is shown before the window takes input again.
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
    // The run made its map, named `mapName` in the text: the Status window shows `text`, with
    // `added` lines under it (how the picture was read), and its OK button takes the focus.
    virtual void showCompletion(std::string_view text, std::string_view mapName,
                                const std::vector<std::string>& added) = 0;
};

// Converts the picture `name` of `folder` (an empty name: none was selected) and shows what
// came of it: a refusal in a message box, after which the Status window goes, or the
// completion text.
RunOutcome runWrapper(RunWindow& window, Host& host, std::string_view folder,
                      std::string_view name);

}  // namespace quendral::ui

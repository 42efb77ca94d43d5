#include "ui/run_wrapper.h"

#include "mapbuild/run_lines.h"
#include "platform/paths.h"

namespace quendral::ui {

RunOutcome runWrapper(RunWindow& window, Host& host, std::string_view folder,
                      std::string_view name) {
    window.beginRun();
    const std::string picture = name.empty() ? std::string{} : platform::joinPath(folder, name);
    RunOutcome outcome = makemap(host, picture, RunOptions{});
    if (outcome.refusal) {
        // A note is a second paragraph of the same message box.
        const Refusal& refusal = *outcome.refusal;
        host.message(refusal.note.empty() ? refusal.text : refusal.text + "\n\n" + refusal.note,
                     refusal.title);
        // Nothing selected: the Status window never came up.
        if (outcome.result != RunResult::notStarted) host.hideProgress();
    }
    if (outcome.result == RunResult::done) {
        const std::string_view map = outcome.mapPath;
        window.showCompletion(outcome.completionText, map.substr(platform::nameStart(map)),
                              runLines(outcome, RunLinesFor::window));
    }
    window.endRun();
    return outcome;
}

}  // namespace quendral::ui

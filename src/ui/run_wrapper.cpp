#include "ui/run_wrapper.h"

#include "mapbuild/colour_report.h"
#include "platform/paths.h"

namespace quendral::ui {

std::vector<std::string> addedLines(const RunOutcome& outcome) {
    std::vector<std::string> lines;
    const std::optional<ColourCounts>& counts = outcome.colourCounts;
    if (counts && counts->values == PixelValues::colours) lines = colourReport(*counts);
    lines.insert(lines.end(), outcome.notices.begin(), outcome.notices.end());
    lines.insert(lines.end(), outcome.statusLines.begin(), outcome.statusLines.end());
    return lines;
}

RunOutcome runWrapper(RunWindow& window, Host& host, std::string_view folder,
                      std::string_view name) {
    window.beginRun();
    const std::string picture = name.empty() ? std::string{} : platform::joinPath(folder, name);
    RunOutcome outcome = makemap(host, picture, RunOptions{});
    if (outcome.refusal) {
        host.message(outcome.refusal->text, outcome.refusal->title);
        // Nothing selected: the Status window never came up.
        if (outcome.result != RunResult::notStarted) host.hideProgress();
    }
    if (outcome.result == RunResult::done) {
        const std::string_view map = outcome.mapPath;
        window.showCompletion(outcome.completionText, map.substr(platform::nameStart(map)),
                              addedLines(outcome));
    }
    window.endRun();
    return outcome;
}

}  // namespace quendral::ui

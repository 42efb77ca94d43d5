/*
 * Gathers the lines a front end shows about a finished run from its outcome, in the window's order
 * or the command line's, as the front named.
 */
#include "mapbuild/run_lines.h"

#include "mapbuild/colour_report.h"

namespace quendral {
namespace {

void append(std::vector<std::string>& lines, const std::vector<std::string>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
}

std::vector<std::string> windowLines(const RunOutcome& outcome) {
    std::vector<std::string> lines;
    const std::optional<ColourCounts>& counts = outcome.colourCounts;
    // The colour report leads only for a picture valued by colour. The notices and status lines
    // follow whatever the result.
    if (counts && counts->values == PixelValues::colours) lines = colourReport(*counts);
    append(lines, outcome.notices);
    append(lines, outcome.statusLines);
    return lines;
}

std::vector<std::string> commandLineLines(const RunOutcome& outcome) {
    // Unlike the window, the colour counts follow the notices whenever the run counted, and the
    // status lines appear only for a finished map.
    std::vector<std::string> lines = outcome.notices;
    if (outcome.colourCounts) append(lines, colourReport(*outcome.colourCounts));
    if (outcome.refusal) {
        lines.push_back(outcome.refusal->text);
        if (!outcome.refusal->note.empty()) lines.push_back(outcome.refusal->note);
    }
    if (outcome.result == RunResult::done) append(lines, outcome.statusLines);
    return lines;
}

}  // namespace

std::vector<std::string> runLines(const RunOutcome& outcome, RunLinesFor front) {
    switch (front) {
        case RunLinesFor::window:
            return windowLines(outcome);
        case RunLinesFor::commandLine:
            return commandLineLines(outcome);
    }
    return {};
}

}  // namespace quendral

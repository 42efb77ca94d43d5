#include "mapbuild/run_lines.h"

#include <gtest/gtest.h>

#include "mapbuild/colour_report.h"

namespace quendral {
namespace {

using Lines = std::vector<std::string>;

ColourCounts byColour() {
    ColourCounts counts;
    counts.values = PixelValues::colours;
    counts.trueColour = true;
    counts.pixels = 1200;
    counts.painted = true;
    return counts;
}

// Counted but read by index: a 24-bit picture mostly in template colours, which earns a hint.
ColourCounts hinted() {
    ColourCounts counts;
    counts.values = PixelValues::automatic;
    counts.trueColour = true;
    counts.pixels = 1200;
    counts.templateColours = 1000;
    return counts;
}

RunOutcome outcome(RunResult result, std::optional<ColourCounts> counts) {
    RunOutcome out;
    out.result = result;
    out.colourCounts = counts;
    out.notices = {"notice"};
    if (result == RunResult::done) out.statusLines = {"kept", "warning"};
    if (result == RunResult::refused) out.refusal = Refusal{"refused", "Error!"};
    return out;
}

Lines joined(std::initializer_list<Lines> parts) {
    Lines lines;
    for (const Lines& part : parts)
        lines.insert(lines.end(), part.begin(), part.end());
    return lines;
}

// The window shows colours only of a picture read by colour, and first; the command line
// tells the notices first, the colours whenever counted, the refusal, and status lines of a
// map made only.
TEST(RunLines, EachFrontEndInItsOwnOrder) {
    const Lines colours = colourReport(byColour());
    const Lines hint = colourReport(hinted());
    ASSERT_EQ(colours.size(), 2u);
    ASSERT_EQ(hint.size(), 1u);
    struct Case {
        const char* what;
        RunOutcome outcome;
        Lines window;
        Lines commandLine;
    };
    const Case cases[] = {
        {"done by index",
         outcome(RunResult::done, {}),
         {"notice", "kept", "warning"},
         {"notice", "kept", "warning"}},
        {"done by colour", outcome(RunResult::done, byColour()),
         joined({colours, {"notice", "kept", "warning"}}),
         joined({{"notice"}, colours, {"kept", "warning"}})},
        {"done with a hint",
         outcome(RunResult::done, hinted()),
         {"notice", "kept", "warning"},
         joined({{"notice"}, hint, {"kept", "warning"}})},
        {"refused",
         outcome(RunResult::refused, hinted()),
         {"notice"},
         joined({{"notice"}, hint, {"refused"}})},
        {"declined", outcome(RunResult::declined, byColour()), joined({colours, {"notice"}}),
         joined({{"notice"}, colours})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(runLines(c.outcome, RunLinesFor::window), c.window);
        EXPECT_EQ(runLines(c.outcome, RunLinesFor::commandLine), c.commandLine);
    }
    // Status lines of a run that made no map are not the command line's to tell.
    RunOutcome declined = outcome(RunResult::declined, {});
    declined.statusLines = {"kept"};
    EXPECT_EQ(runLines(declined, RunLinesFor::commandLine), Lines{"notice"});
}

}  // namespace
}  // namespace quendral

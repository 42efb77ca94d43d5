#include "ui/text_lines.h"

#include <gtest/gtest.h>

#include "support/text_counts.h"

using namespace quendral::ui;

namespace {

// Each character one pixel wide.
using quendral::testing::characters;

using Lines = std::vector<std::string>;

}  // namespace

TEST(TextLines, BreaksAtBlanksAndWithinWordsTooWideForALine) {
    const struct {
        std::string_view text;
        int width;
        Lines lines;
    } cases[] = {
        {"", 10, {""}},
        {"Reading BMP file...", 30, {"Reading BMP file..."}},
        // The blanks at a break go, however many there are.
        {"Done!  isle.mp has been created.", 14, {"Done!  isle.mp", "has been", "created."}},
        {"Done!  isle.mp has been created.",
         5,
         {"Done!", "isle.", "mp", "has", "been", "creat", "ed."}},
        // A word wider than a line starts where the line has room and goes on whole lines.
        {"Done!  /a/Scenario_Ancient.mp has", 10, {"Done!  /a/", "Scenario_A", "ncient.mp", "has"}},
        {"ab /0123456789abcdef", 8, {"ab /0123", "456789ab", "cdef"}},
        // A word that fits a line of its own is not broken.
        {"abcdef 0123456", 8, {"abcdef", "0123456"}},
        // A character of several bytes is never cut in two.
        {"\u00e9\u00e9\u00e9\u00e9\u00e9", 2, {"\u00e9\u00e9", "\u00e9\u00e9", "\u00e9"}},
    };
    for (const auto& [text, width, lines] : cases) {
        EXPECT_EQ(breakLines(text, width, characters), lines) << text << " in " << width;
    }
}

#include "ui/status_text.h"

#include <gtest/gtest.h>

#include "support/text_counts.h"

#include <algorithm>

#include "ui/window_design.h"

using namespace quendral::ui;

namespace {

using Design = StatusWindowDesign;

// Each character one pixel wide; lines of 31, about what the label holds at its first size.
using quendral::testing::characters;
constexpr int kLine = 31;

std::string withoutBreaks(std::string text) {
    std::erase(text, '\n');
    return text;
}

// The words as they read, lines broken at blanks or not.
std::string words(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

std::string completion(std::string_view folder, std::string_view name) {
    return "Done!  " + std::string(folder) + "/" + std::string(name) + " has been created.";
}

}  // namespace

TEST(StatusText, ATextThatFitsTwoLinesKeepsTwoLines) {
    const StatusText phase =
        fitStatusText("Reading BMP file...", "/home/ann", {}, kLine, characters);
    EXPECT_EQ(phase.shown, "Reading BMP file...");
    EXPECT_EQ(phase.lines, Design::textLines);
    EXPECT_FALSE(phase.cut);
    const StatusText done =
        fitStatusText(completion("/maps", "isle.mp"), "/maps", "isle.mp", kLine, characters);
    EXPECT_EQ(done.shown, "Done!  /maps/isle.mp has been\ncreated.");
    EXPECT_EQ(done.lines, Design::textLines);
    EXPECT_FALSE(done.cut);
}

// The reported case: the name takes a third line whole, and the folder, two levels down, is
// cut rather than take a fourth.
TEST(StatusText, ALongNameTakesMoreLinesTheFolderDoesNot) {
    const std::string name = "Scenario_Ancient_Mediterranean_v2.mp";
    for (const std::string folder : {"/home/ann/Custom maps/Archipelago", "/a/b",
                                     "/Level 1/Level 2/Level 3/Level 4/Level 5"
                                     "/Level 6/Level 7/Level 8/Level 9"}) {
        const StatusText fitted =
            fitStatusText(completion(folder, name), folder, name, kLine, characters);
        EXPECT_EQ(fitted.lines, 3) << fitted.shown;
        EXPECT_TRUE(fitted.shown.starts_with("Done!  ")) << fitted.shown;
        EXPECT_TRUE(words(fitted.shown).ends_with(" has been created.")) << fitted.shown;
        EXPECT_NE(withoutBreaks(fitted.shown).find("/" + name), std::string::npos) << fitted.shown;
        EXPECT_EQ(fitted.cut, folder.size() > 4) << fitted.shown;
    }
    // Only the folder is cut, as little as the three lines allow.
    const StatusText deep =
        fitStatusText(completion("/home/ann/Custom maps/Archipelago", name),
                      "/home/ann/Custom maps/Archipelago", name, kLine, characters);
    EXPECT_EQ(
        deep.shown,
        "Done!  /home/ann/Custo\u2026aps/Arch\nipelago/Scenario_Ancient_Medite\nrranean_v2.mp "
        "has been created.");
}

// Past the most lines, the middle of the name goes, never the words around it.
TEST(StatusText, OnlyANameLongerThanTheMostLinesLosesItsMiddle) {
    const std::string name = std::string(200, 'x') + ".mp";
    const StatusText fitted =
        fitStatusText(completion("/maps", name), "/maps", name, kLine, characters);
    EXPECT_EQ(fitted.lines, Design::mostTextLines);
    EXPECT_TRUE(fitted.cut);
    EXPECT_TRUE(fitted.shown.starts_with("Done!  \u2026/xxx")) << fitted.shown;
    EXPECT_TRUE(fitted.shown.ends_with("x.mp has been created.")) << fitted.shown;
    EXPECT_NE(fitted.shown.find("x\u2026x"), std::string::npos) << fitted.shown;
}

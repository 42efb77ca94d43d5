#include "ui/path_text.h"

#include <gtest/gtest.h>

#include "support/text_counts.h"

using namespace quendral::ui;

namespace {

// Each character one pixel wide; the room holds `room` characters on one line.
using quendral::testing::characters;

TextMeasure oneLine(int room) {
    return {characters, [room](std::string_view text) { return characters(text) <= room; }};
}

}  // namespace

TEST(PathText, ElideMiddleKeepsBothEndsInTurn) {
    EXPECT_EQ(elideMiddle("abcdefghij", 10, characters), "abcdefghij");
    // Both ends grow while they are narrower than the room the ellipsis leaves.
    EXPECT_EQ(elideMiddle("abcdefghij", 8, characters), "abc\u2026hij");
    EXPECT_EQ(elideMiddle("abcdefghij", 7, characters), "ab\u2026ij");
    EXPECT_EQ(elideMiddle("abcdefghij", 1, characters), "\u2026");
    EXPECT_EQ(elideMiddle("abcdefghij", 0, characters), "");
    // A character of several bytes is kept or cut whole.
    EXPECT_EQ(elideMiddle("\u00e9\u00e9\u00e9xyz\u00e8\u00e8\u00e8", 6, characters),
              "\u00e9\u00e9\u2026\u00e8\u00e8");
}

TEST(PathText, OnlyTheQuotedFolderIsCutAndNoMoreThanNeeded) {
    const std::string folder = "/home/ann/Custom maps/Archipelago";
    const std::string text = "Done!  " + folder + "/isle.mp has been created.";
    EXPECT_EQ(elideFolder(text, folder, oneLine(200)), text);
    const std::string shown = elideFolder(text, folder, oneLine(40));
    EXPECT_EQ(characters(shown), 40);
    EXPECT_TRUE(shown.starts_with("Done!  /ho"));
    EXPECT_TRUE(shown.ends_with("ago/isle.mp has been created."));
    EXPECT_NE(shown.find("\u2026"), std::string::npos);
    // Without the folder in the text, or without a folder, nothing is cut.
    EXPECT_EQ(elideFolder(text, "/elsewhere", oneLine(10)), text);
    EXPECT_EQ(elideFolder(text, "", oneLine(10)), text);
}

// With the file name known, the folder goes first, down to the ellipsis alone, and only then
// the middle of the name; the words around the path always show whole.
TEST(PathText, TheFolderGoesFirstThenTheMiddleOfTheName) {
    const std::string folder = "/home/ann/Custom maps/Archipelago";
    const std::string name = "Scenario_Ancient_Mediterranean_v2.mp";
    const std::string text = "Done!  " + folder + "/" + name + " has been created.";
    const int wholeName = 7 + 1 + 1 + 36 + 18;  // with the folder as the ellipsis alone
    for (const int room : {200, 80, wholeName, wholeName - 1, 40, 30, 10}) {
        const std::string shown = elidePath(text, folder, name, oneLine(room));
        EXPECT_TRUE(shown.starts_with("Done!  ")) << room << ": " << shown;
        EXPECT_TRUE(shown.ends_with(" has been created.")) << room << ": " << shown;
        const bool fits = characters(text) <= room;
        EXPECT_EQ(shown == text, fits) << room;
        EXPECT_EQ(shown.find(name) != std::string::npos, room >= wholeName) << room;
        // Both ends of a cut piece grow while they are narrower than the room: up to two
        // characters of it may be left unused.
        if (room >= 30) {
            EXPECT_LE(std::min(room, characters(text)) - characters(shown), 2) << room;
        }
        EXPECT_LE(characters(shown), std::max(room, 28)) << room;
        if (!fits && room < 80) {
            EXPECT_TRUE(shown.starts_with("Done!  \u2026/")) << room;
        }
    }
    EXPECT_EQ(elidePath(text, folder, name, oneLine(wholeName)),
              "Done!  \u2026/" + name + " has been created.");
    EXPECT_EQ(elidePath(text, folder, name, oneLine(30)),
              "Done!  \u2026/S\u2026p has been created.");
    // The folder never vanishes, even when nothing fits.
    EXPECT_EQ(elidePath(text, folder, name, oneLine(10)), "Done!  \u2026/\u2026 has been created.");
}

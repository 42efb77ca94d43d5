#include "ui/path_text.h"

#include <gtest/gtest.h>

using namespace quendral::ui;

namespace {

// Each character one pixel wide; the room holds `room` characters on one line.
int characters(std::string_view text) {
    int count = 0;
    for (const char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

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

#include "cli/printable.h"

#include <gtest/gtest.h>

#include "cli/arguments.h"

namespace quendral::cli {
namespace {

TEST(Printable, EscapesWhatWouldSteerATerminal) {
    const std::pair<std::string, std::string> cases[] = {
        {"isle.bmp", "isle.bmp"},
        {"caf\xc3\xa9.bmp", "caf\xc3\xa9.bmp"},  // UTF-8 stays as it is
        {"caf\xe9.bmp", "caf\\xe9.bmp"},         // Latin-1 is not UTF-8
        {"a\nb\tc\rd", "a\\nb\\tc\\rd"},
        {"\x1b[31mred", "\\x1b[31mred"},
        {"back\\slash", "back\\\\slash"},
        {"\xc2\x9b", "\\xc2\\x9b"},           // a C1 control in UTF-8
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},  // a surrogate
        {"\xe2\x82", "\\xe2\\x82"},           // cut short
        {"\x7f", "\\x7f"},
        // invisible and bidirectional characters: a right-to-left override turned this name
        // into "isle.bmp" on the screen
        {"\xe2\x80\xaepmb.elsi", "\\xe2\\x80\\xaepmb.elsi"},  // U+202E
        {"a\xe2\x80\x8bz", "a\\xe2\\x80\\x8bz"},              // U+200B zero width space
        {"a\xe2\x81\xa6z\xe2\x81\xa9", "a\\xe2\\x81\\xa6z\\xe2\\x81\\xa9"},  // U+2066, U+2069
        {"\xef\xbb\xbfisle", "\\xef\\xbb\\xbfisle"},                         // U+FEFF
        {"\xd8\x9c", "\\xd8\\x9c"},                                          // U+061C
        {"\xe2\x80\x94", "\xe2\x80\x94"},  // an em dash is seen as it is
    };
    for (const auto& [raw, shown] : cases) {
        EXPECT_EQ(printable(raw, PathStyle::posix), shown);
    }
    EXPECT_EQ(columns("caf\xc3\xa9"), 4u);
}

// Windows separates folders with backslashes, and no name there holds one or a control
// character: a path shows as the user wrote it, and escapes still show what they escape.
TEST(Printable, KeepsWindowsBackslashes) {
    EXPECT_EQ(printable("C:\\maps\\isle.bmp", PathStyle::windows), "C:\\maps\\isle.bmp");
    EXPECT_EQ(printable("C:\\maps\\isle.bmp", PathStyle::posix), "C:\\\\maps\\\\isle.bmp");
    EXPECT_EQ(printable("a\nb\x1b", PathStyle::windows), "a\\nb\\x1b");
    EXPECT_EQ(printable("caf\xc3\xa9", PathStyle::windows), "caf\xc3\xa9");
}

TEST(Arguments, OptionsAndNamesAsGiven) {
    std::string words[] = {"quendral-convert", "-fq", "--preview", "caf\xe9.bmp", "--", "-x.bmp"};
    char* argv[std::size(words)];
    for (std::size_t i = 0; i < std::size(words); ++i)
        argv[i] = words[i].data();
    auto options = parseArguments(static_cast<int>(std::size(words)), argv);
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->force && options->quiet && options->preview);
    EXPECT_EQ(options->files, (std::vector<std::string>{"caf\xe9.bmp", "-x.bmp"}));

    std::string bad[] = {"quendral-convert", "--help-all"};
    char* badArguments[] = {bad[0].data(), bad[1].data()};
    auto refused = parseArguments(2, badArguments);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), "unknown option '--help-all'.");
}

}  // namespace
}  // namespace quendral::cli

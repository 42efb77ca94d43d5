#include "ui/shown_name.h"

#include <gtest/gtest.h>

namespace quendral::ui {
namespace {

TEST(ShownName, BytesThatAreNoUtf8CharacterShowAsEscapes) {
    const std::pair<std::string, std::string> cases[] = {
        {"isle.bmp", "isle.bmp"},
        {"caf\xc3\xa9.bmp", "caf\xc3\xa9.bmp"},            // UTF-8 as it is
        {"caf\xe9.bmp", "caf\\xe9.bmp"},                   // Latin-1
        {"caf\xef\xbf\xbd.bmp", "caf\xef\xbf\xbd.bmp"},    // the replacement character itself
        {"\xc0\xaf.bmp", "\\xc0\\xaf.bmp"},                // an overlong slash
        {"\xed\xa0\x80.bmp", "\\xed\\xa0\\x80.bmp"},       // a surrogate
        {"\xf0\x9f\x97\xba.bmp", "\xf0\x9f\x97\xba.bmp"},  // beyond the first plane
        {"a\\xe9.bmp", "a\\\\xe9.bmp"},                    // a backslash of the name's own
        {"cut\xe2\x82", "cut\\xe2\\x82"},                  // a character cut short
    };
    for (const auto& [bytes, shown] : cases)
        EXPECT_EQ(shownName(bytes), shown);
    EXPECT_NE(shownName("caf\xe9.bmp"), shownName("caf\xef\xbf\xbd.bmp"));
}

}  // namespace
}  // namespace quendral::ui

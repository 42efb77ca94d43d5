// How quendral-convert behaves in a console window of its own (pictures dropped on it in
// Explorer, or a double click) and in a console of someone else's, with the console's answers
// given by the test.
#include "cli/launch.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "cli/arguments.h"
#include "cli/convert_main.h"
#include "cli/printable.h"
#include "support/bmp_builder.h"
#include "support/temp_dir.h"

namespace quendral::cli {
namespace {

// A console that answers as told and counts the keys it waited for.
struct FakeConsole {
    bool own = false;
    int asked = 0;
    int waits = 0;

    ConsoleQuery query() {
        return {[this] {
                    ++asked;
                    return own;
                },
                [this] { ++waits; }};
    }
};

TEST(Launch, OwnConsoleWaitsForAKeyAndShowsTheUsageWhenGivenNothing) {
    FakeConsole console{.own = true};
    const Launch dropped = launchfor(2, console.query());
    EXPECT_TRUE(dropped.wait);
    EXPECT_FALSE(dropped.usage);
    const Launch clicked = launchfor(0, console.query());
    EXPECT_TRUE(clicked.wait);
    EXPECT_TRUE(clicked.usage);
}

TEST(Launch, ConsoleOfSomeoneElsesEndsAtOnce) {
    FakeConsole console{.own = false};
    for (const int arguments : {0, 1, 3}) {
        const Launch launch = launchfor(arguments, console.query());
        EXPECT_FALSE(launch.wait) << arguments;
        EXPECT_FALSE(launch.usage) << arguments;
    }
    EXPECT_EQ(console.asked, 3);
    EXPECT_FALSE(launchfor(1, ConsoleQuery{}).wait);  // no console to ask
}

// The program's standard streams, caught for as long as it lives.
class CaughtStreams {
  public:
    CaughtStreams()
        : oldout_(std::cout.rdbuf(out_.rdbuf())), olderr_(std::cerr.rdbuf(err_.rdbuf())) {}
    ~CaughtStreams() {
        std::cout.rdbuf(oldout_);
        std::cerr.rdbuf(olderr_);
    }
    CaughtStreams(const CaughtStreams&) = delete;
    CaughtStreams& operator=(const CaughtStreams&) = delete;

    std::string out() const { return out_.str(); }
    std::string err() const { return err_.str(); }

  private:
    std::ostringstream out_;
    std::ostringstream err_;
    std::streambuf* oldout_;
    std::streambuf* olderr_;
};

struct Ran {
    int status = -1;
    std::string out;
    std::string err;
};

Ran run(std::vector<std::string> words, FakeConsole& console) {
    words.insert(words.begin(), "quendral-convert");
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const CaughtStreams caught;
    Ran ran;
    ran.status = convertmain(static_cast<int>(words.size()), argv.data(), console.query());
    ran.out = caught.out();
    ran.err = caught.err();
    return ran;
}

bool endswith(const std::string& text, std::string_view end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

const std::string kPressAnyKeyLine = "\n" + std::string{kPressAnyKey} + "\n";

TEST(ConvertMain, DroppedPicturesAreConvertedAndTheWindowWaits) {
    testing::TempDir dir;
    const std::string picture = dir.write("isle.bmp", testing::uniformpicture(40, 30, '\x03'));
    FakeConsole console{.own = true};
    const Ran ran = run({picture}, console);
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.out, "Done!  " + printable(dir.file("isle.mp")) + " has been created.\n");
    EXPECT_TRUE(endswith(ran.err, kPressAnyKeyLine)) << ran.err;  // after any progress line
    EXPECT_EQ(console.waits, 1);

    // A picture that is refused is told, and the window still waits; the status is as ever.
    const Ran refused = run({dir.file("missing.bmp"), dir.file("notes.txt")}, console);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find(printable(dir.file("notes.txt")) + ": not a .bmp file"),
              std::string::npos)
        << refused.err;
    EXPECT_TRUE(endswith(refused.err, kPressAnyKeyLine)) << refused.err;
    EXPECT_EQ(console.waits, 2);
}

TEST(ConvertMain, StartedWithNothingInItsOwnWindowShowsTheUsageAndWaits) {
    FakeConsole console{.own = true};
    const Ran ran = run({}, console);
    EXPECT_EQ(ran.status, 2);
    EXPECT_EQ(ran.out, std::string{kDropPictures} + helptext());
    EXPECT_EQ(ran.err, kPressAnyKeyLine);
    EXPECT_EQ(console.waits, 1);
}

TEST(ConvertMain, InAConsoleOfSomeoneElsesNothingWaits) {
    FakeConsole console{.own = false};
    const Ran ran = run({}, console);
    EXPECT_EQ(ran.status, 2);
    EXPECT_EQ(ran.out, "");
    EXPECT_EQ(ran.err, "quendral-convert: no picture given.\nTry 'quendral-convert --help'.\n");
    const Ran help = run({"--help"}, console);
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, helptext());
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(console.waits, 0);
}

TEST(ConvertMain, IndicesAndColoursTogetherAreAUsageError) {
    FakeConsole console{.own = false};
    const Ran ran = run({"--indices", "--colours", "isle.bmp"}, console);
    EXPECT_EQ(ran.status, kUsageError);
    EXPECT_EQ(ran.err, "quendral-convert: " + std::string{kIndicesAndColours} +
                           "\nTry 'quendral-convert --help'.\n");
    const Ran topicture = run({"--to-picture", "--indices", "isle.mp"}, console);
    EXPECT_EQ(topicture.status, kUsageError);
}

}  // namespace
}  // namespace quendral::cli

// How quendral-convert behaves in a console window of its own (pictures dropped on it in
// Explorer, or a double click) and in a console of someone else's, with the console's answers
// given by the test.
#include "cli/launch.h"

#include <gtest/gtest.h>

#include <deque>
#include <iostream>
#include <optional>
#include <sstream>

#include "cli/arguments.h"
#include "cli/convert_main.h"
#include "cli/printable.h"
#include "cli/replace_question.h"
#include "support/bmp_builder.h"
#include "support/temp_dir.h"

namespace quendral::cli {
namespace {

// A console that answers as told, counts the keys it waited for and hands over the lines
// typed, then the end of input. Its keyboard is standard input unless `piped`.
struct FakeConsole {
    // The answer to whether the console is the program's own window; true stands for a window
    // opened just for this run.
    bool own = false;
    // When true the keyboard is not standard input, so the program must not read answers from it.
    bool piped = false;
    // Lines handed out one per read, front first; once it is empty, each read gives the end of
    // input.
    std::deque<std::string> typed = {};
    // Counts calls to the own-console question, so a test can see that it is asked once per
    // launchFor.
    int asked = 0;
    int waits = 0;
    // Counts line reads, including those that found the end of input.
    int read = 0;

    // Each call builds a fresh ConsoleQuery whose four callables capture this console by pointer,
    // so the console must outlive every query; the counters keep adding up across queries.
    ConsoleQuery query() {
        return {[this] {
                    ++asked;
                    return own;
                },
                [this] { ++waits; }, [this] { return !piped; },
                [this]() -> std::optional<std::string> {
                    ++read;
                    if (typed.empty()) return std::nullopt;
                    std::string line = typed.front();
                    typed.pop_front();
                    return line;
                }};
    }
};

TEST(Launch, OwnConsoleWaitsForAKeyAndShowsTheUsageWhenGivenNothing) {
    FakeConsole console{.own = true};
    // With pictures given, the window waits before closing but shows no usage; with none, it waits
    // and also shows the usage.
    const Launch dropped = launchFor(2, console.query());
    EXPECT_TRUE(dropped.wait);
    EXPECT_FALSE(dropped.usage);
    const Launch clicked = launchFor(0, console.query());
    EXPECT_TRUE(clicked.wait);
    EXPECT_TRUE(clicked.usage);
}

TEST(Launch, ConsoleOfSomeoneElsesEndsAtOnce) {
    FakeConsole console{.own = false};
    // With zero, one or several arguments alike, each launchFor asks once and neither waits nor
    // shows the usage.
    for (const int arguments : {0, 1, 3}) {
        const Launch launch = launchFor(arguments, console.query());
        EXPECT_FALSE(launch.wait) << arguments;
        EXPECT_FALSE(launch.usage) << arguments;
    }
    EXPECT_EQ(console.asked, 3);
    // A default ConsoleQuery holds no callables; launchFor then does not wait.
    EXPECT_FALSE(launchFor(1, ConsoleQuery{}).wait);  // no console to ask
}

// The program's standard streams, caught for as long as it lives.
class CaughtStreams {
  public:
    // Swaps both streams' buffers for string buffers, keeping the old ones to put back.
    CaughtStreams()
        : oldOutput_(std::cout.rdbuf(out_.rdbuf())), oldError_(std::cerr.rdbuf(err_.rdbuf())) {}
    // Restores the original buffers so that later tests print to the real streams again.
    ~CaughtStreams() {
        std::cout.rdbuf(oldOutput_);
        std::cerr.rdbuf(oldError_);
    }
    // Not copyable, so exactly one object owns the swap and undoes it.
    CaughtStreams(const CaughtStreams&) = delete;
    CaughtStreams& operator=(const CaughtStreams&) = delete;

    std::string out() const { return out_.str(); }
    std::string err() const { return err_.str(); }

  private:
    // Declared before the saved pointers, so they are built before the constructor's initialisers
    // call their rdbuf().
    std::ostringstream out_;
    std::ostringstream err_;
    std::streambuf* oldOutput_;
    std::streambuf* oldError_;
};

// The status stays -1 until convertMain returns, so an unset result is told apart from a real
// status.
struct Ran {
    int status = -1;
    std::string out;
    std::string err;
};

Ran run(std::vector<std::string> words, FakeConsole& console) {
    // argv[0] is the program name, so argc counts it.
    words.insert(words.begin(), "quendral-convert");
    std::vector<char*> argv;
    // Pointers into words: words must stay alive and unresized until convertMain returns.
    for (std::string& word : words)
        argv.push_back(word.data());
    // argv[argc] must be a null pointer, as in a real main.
    argv.push_back(nullptr);
    // Streams are caught only around the call; the catcher is destroyed on return, after its text
    // has been copied out.
    const CaughtStreams caught;
    Ran ran;
    ran.status = convertMain(static_cast<int>(words.size()), argv.data(), console.query());
    ran.out = caught.out();
    ran.err = caught.err();
    return ran;
}

// Checking the size first keeps text.size() - end.size() from wrapping around.
bool endsWith(const std::string& text, std::string_view end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The key prompt with a newline before and after it; the tests match it at the very end of
// standard error.
const std::string kPressAnyKeyLine = "\n" + std::string{kPressAnyKey} + "\n";

TEST(ConvertMain, DroppedPicturesAreConvertedAndTheWindowWaits) {
    testing::TemporaryDirectory directory;
    const std::string picture =
        directory.write("isle.bmp", testing::uniformPicture(40, 30, '\x03'));
    FakeConsole console{.own = true};
    const Ran ran = run({picture}, console);
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.out, "Done!  " + printable(directory.file("isle.mp")) + " has been created.\n");
    EXPECT_TRUE(endsWith(ran.err, kPressAnyKeyLine)) << ran.err;  // after any progress line
    EXPECT_EQ(console.waits, 1);

    // A picture that is refused is told, and the window still waits; the status is as ever.
    const Ran refused = run({directory.file("missing.bmp"), directory.file("notes.txt")}, console);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find(printable(directory.file("notes.txt")) + ": not a .bmp file"),
              std::string::npos)
        << refused.err;
    EXPECT_TRUE(endsWith(refused.err, kPressAnyKeyLine)) << refused.err;
    EXPECT_EQ(console.waits, 2);
}

TEST(ConvertMain, StartedWithNothingInItsOwnWindowShowsTheUsageAndWaits) {
    FakeConsole console{.own = true};
    const Ran ran = run({}, console);
    // Started by a double click with no arguments: the usage goes to standard output, status 2,
    // then the wait.
    EXPECT_EQ(ran.status, 2);
    EXPECT_EQ(ran.out, std::string{kDropPictures} + helpText());
    EXPECT_EQ(ran.err, kPressAnyKeyLine);
    EXPECT_EQ(console.waits, 1);
}

TEST(ConvertMain, InAConsoleOfSomeoneElsesNothingWaits) {
    FakeConsole console{.own = false};
    const Ran ran = run({}, console);
    // Outside its own window an empty command line is a plain usage error on standard error;
    // --help still succeeds.
    EXPECT_EQ(ran.status, 2);
    EXPECT_EQ(ran.out, "");
    EXPECT_EQ(ran.err, "quendral-convert: no picture given.\nTry 'quendral-convert --help'.\n");
    const Ran help = run({"--help"}, console);
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, helpText());
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(console.waits, 0);
}

TEST(ConvertMain, IndicesAndColoursTogetherAreAUsageError) {
    FakeConsole console{.own = false};
    const Ran ran = run({"--indices", "--colours", "isle.bmp"}, console);
    EXPECT_EQ(ran.status, kUsageError);
    EXPECT_EQ(ran.err, "quendral-convert: " + std::string{kIndicesAndColours} +
                           "\nTry 'quendral-convert --help'.\n");
    // The pair is refused also when converting maps to pictures.
    const Ran toPicture = run({"--to-picture", "--indices", "isle.mp"}, console);
    EXPECT_EQ(toPicture.status, kUsageError);
}

TEST(Replacing, AnswersReplaceThisOneAllOrNone) {
    struct Case {
        std::optional<std::string> line;
        ReplaceAnswer answer;
    };
    // Only y, Y, yes and y followed by a carriage return replace; a and A replace all; anything
    // else, including yep, an empty line and the end of input, keeps the map.
    const Case cases[] = {
        {"y", ReplaceAnswer::replace},       {"Y", ReplaceAnswer::replace},
        {"yes", ReplaceAnswer::replace},     {"y\r", ReplaceAnswer::replace},
        {"a", ReplaceAnswer::replaceAll},    {"A", ReplaceAnswer::replaceAll},
        {"n", ReplaceAnswer::keep},          {"", ReplaceAnswer::keep},
        {"no", ReplaceAnswer::keep},         {"yep", ReplaceAnswer::keep},
        {std::nullopt, ReplaceAnswer::keep},
    };
    for (const Case& c : cases)
        EXPECT_EQ(replaceAnswer(c.line), c.answer) << c.line.value_or("(end of input)");
}

// A folder holding isle.bmp and its map from an earlier painting.
struct Repainted {
    testing::TemporaryDirectory directory;
    // Members are built in order, so directory exists before picture and oldMap write into it.
    std::string picture = directory.write("isle.bmp", testing::uniformPicture(40, 30, '\x03'));
    std::string oldMap = directory.write("isle.mp", "an earlier map");
};

const std::string kQuestion = "isle.mp" + std::string{kReplaceQuestion};

TEST(ConvertMain, ADroppedRepaintAsksBeforeReplacingTheMap) {
    struct Case {
        std::optional<std::string> typed;  // nothing: the end of input
        bool replaced;
    };
    const Case cases[] = {{"y", true},  {"Y", true}, {"yes", true},        {"a", true},
                          {"n", false}, {"", false}, {std::nullopt, false}};
    // Each case gets a fresh folder and console, so no answer carries over.
    for (const Case& c : cases) {
        const std::string label = c.typed.value_or("(end of input)");
        Repainted folder;
        FakeConsole console{.own = true};
        if (c.typed) console.typed.push_back(*c.typed);
        const Ran ran = run({folder.picture}, console);
        // Exactly one line is read, even when it finds the end of input.
        EXPECT_EQ(console.read, 1) << label;
        EXPECT_EQ(ran.err.find(kQuestion), 0u) << label << ": " << ran.err;
        EXPECT_EQ(folder.directory.read("isle.mp") != "an earlier map", c.replaced) << label;
        // Keeping the old map counts as a failure for that picture: status 1.
        EXPECT_EQ(ran.status, c.replaced ? 0 : 1) << label;
        EXPECT_EQ(ran.err.find("skipped"), std::string::npos) << label;  // the user chose
    }
}

TEST(ConvertMain, AllReplacesEveryLaterFileWithoutAsking) {
    Repainted folder;
    folder.directory.write("hill.bmp", testing::uniformPicture(40, 30, '\x07'));
    folder.directory.write("hill.mp", "an earlier map");
    // One "a" covers both files: a single line is read and both maps are replaced.
    FakeConsole console{.own = true, .typed = {"a"}};
    const Ran ran = run({folder.picture, folder.directory.file("hill.bmp")}, console);
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(console.read, 1);
    EXPECT_NE(folder.directory.read("isle.mp"), "an earlier map");
    EXPECT_NE(folder.directory.read("hill.mp"), "an earlier map");
}

TEST(ConvertMain, NoOneIsAskedThroughAPipeOrInAConsoleOfSomeoneElses) {
    for (const bool own : {true, false}) {
        Repainted folder;
        // own with piped is an own window whose keyboard is not standard input; not own is someone
        // else's console. Neither may read a line.
        FakeConsole console{.own = own, .piped = own, .typed = {"y"}};
        const Ran ran = run({folder.picture}, console);
        EXPECT_EQ(console.read, 0) << own;
        EXPECT_EQ(ran.status, 1) << own;
        EXPECT_NE(
            ran.err.find(printable(folder.directory.file("isle.mp")) + std::string{kNeedsForce}),
            std::string::npos)
            << ran.err;
        EXPECT_EQ(folder.directory.read("isle.mp"), "an earlier map") << own;
        // --force replaces without a word.
        const Ran forced = run({"--force", folder.picture}, console);
        EXPECT_EQ(forced.status, 0) << forced.err;
        EXPECT_EQ(console.read, 0) << own;
    }
}

TEST(ConvertMain, DroppedMapsBecomePicturesBesidePicturesBecomingMaps) {
    testing::TemporaryDirectory directory;
    const std::string picture =
        directory.write("isle.bmp", testing::uniformPicture(40, 30, '\x03'));
    FakeConsole console{.own = true};
    ASSERT_EQ(run({picture}, console).status, 0);
    const std::string original = directory.read("isle.mp");
    directory.write("coast.mp", original);
    directory.write("hill.bmp", testing::uniformPicture(40, 30, '\x07'));

    // One drop mixes a map and a picture: the map becomes coast.bmp and the picture hill.mp,
    // reported in argument order.
    const Ran ran = run({directory.file("coast.mp"), directory.file("hill.bmp")}, console);
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.out, "Done!  " + printable(directory.file("coast.bmp")) + " has been created.\n" +
                           "Done!  " + printable(directory.file("hill.mp")) +
                           " has been created.\n");
    // Repainted and dropped again, the picture replaces its map with the same map.
    console.typed.push_back("y");
    // coast.bmp converts back onto the existing coast.mp, so "y" is queued first; the result must
    // equal the original map byte for byte.
    const Ran back = run({directory.file("coast.bmp")}, console);
    EXPECT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(directory.read("coast.mp"), original);

    // Named in a console of someone else's, a map is still pointed at --to-picture.
    FakeConsole shell{.own = false};
    // In someone else's console a .mp given without --to-picture fails with status 1 and the hint.
    const Ran named = run({directory.file("coast.mp")}, shell);
    EXPECT_EQ(named.status, 1);
    EXPECT_NE(named.err.find("--to-picture makes a picture of it"), std::string::npos);
}

}  // namespace
}  // namespace quendral::cli

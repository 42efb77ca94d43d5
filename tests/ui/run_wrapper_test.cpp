/*
 * Tests ui::runWrapper against FakeWindow and WatchingHost. FakeWindow logs beginRun, endRun and
 * completion calls, and WatchingHost notes whether a run was open each time a message showed. Each
 * test writes its input into a temporary directory, runs the wrapper on that folder and file name,
 * and then compares the outcome with both logs. The host holds a reference to the window, so the
 * window is declared first in every test and outlives it.
 */
#include "ui/run_wrapper.h"

#include <gtest/gtest.h>

#include <fstream>

#include "palette/terrain_colours.h"
#include "support/bmp_builder.h"
#include "support/recording_host.h"
#include "support/temp_dir.h"

using namespace quendral;
using quendral::testing::RecordingHost;

namespace {

// Records whether the window was held off, and when.
class FakeWindow : public ui::RunWindow {
  public:
    // True only between beginRun and endRun.
    bool running = false;
    std::vector<std::string> events;
    void beginRun() override {
        running = true;
        events.push_back("begin");
    }
    void endRun() override {
        running = false;
        events.push_back("end");
    }
    void showCompletion(std::string_view text, std::string_view mapName,
                        const std::vector<std::string>& lines) override {
        events.push_back("completion:" + std::string{text});
        events.push_back("map:" + std::string{mapName});
        // Holds the lines of the latest completion only; each call replaces them.
        added = lines;
        for (const std::string& line : lines)
            events.push_back("line:" + line);
    }
    std::vector<std::string> added;
};

// A host that sees whether the window was held off when the run's message showed.
class WatchingHost : public RecordingHost {
  public:
    explicit WatchingHost(const FakeWindow& window) : window_(window) {}
    bool heldDuringMessage = false;
    void message(std::string_view text, std::string_view title) override {
        // Read before forwarding so it records the state when the box appears; each message
        // overwrites it.
        heldDuringMessage = window_.running;
        RecordingHost::message(text, title);
    }

  private:
    const FakeWindow& window_;
};

}  // namespace

TEST(RunWrapper, TheWindowIsHeldOffWhileTheRunAsksAndTheRefusalIsShownWithin) {
    quendral::testing::TemporaryDirectory directory;
    // Begins with "BM", yet cannot be read as a picture, so the run is refused.
    std::ofstream(directory.file("bad.bmp")) << "BM but not a picture at all";
    FakeWindow window;
    WatchingHost host(window);
    const RunOutcome outcome = ui::runWrapper(window, host, directory.folder(), "bad.bmp");
    EXPECT_EQ(outcome.result, RunResult::refused);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], (quendral::testing::Shown{outcome.refusal->text, "Error!"}));
    // The host's last event is "hide", so the window goes only after the refusal message.
    EXPECT_EQ(host.events.back(), "hide") << "the Status window goes after the message";
    EXPECT_EQ(window.events, (std::vector<std::string>{"begin", "end"}));
    // A refused run leaves no map file behind.
    EXPECT_EQ(directory.names(), std::vector<std::string>{"bad.bmp"});
    EXPECT_TRUE(host.heldDuringMessage);
}

// A picture stored top down is refused for its height, and the same message box says, in a
// paragraph of its own, how to save it instead; one merely too low gets the refusal alone.
TEST(RunWrapper, ATopDownPictureIsToldHowToSaveItBottomUp) {
    const std::string low = "BMP height is less than 20.  Conversion aborted.";
    // A height of -64 marks the picture as stored top down, while 19 is merely below the minimum
    // of 20; both get the same opening refusal.
    const std::pair<int, std::string> cases[] = {
        {-64, low + "\n\nThe picture is stored top down (its height is negative).  Open it in a "
                    "paint program and save it again as a BMP: GIMP, MS Paint and ImageMagick "
                    "store it bottom up, as QUENDRAL reads it."},
        {19, low},
    };
    for (const auto& [height, text] : cases) {
        quendral::testing::TemporaryDirectory directory;
        quendral::testing::Bmp picture;
        picture.width = 60;
        picture.height = height;
        picture.standardPalette();
        // Pixels are sized for 64 rows whatever the height, so height is the only fault.
        picture.pixels.assign(60 * 64, '\x03');
        directory.write("isle.bmp", picture.bytes());
        FakeWindow window;
        WatchingHost host(window);
        EXPECT_EQ(ui::runWrapper(window, host, directory.folder(), "isle.bmp").result,
                  RunResult::refused);
        EXPECT_EQ(host.messages, (std::vector<quendral::testing::Shown>{{text, "Error!"}}))
            << height;
    }
}

TEST(RunWrapper, NothingSelectedIsToldWithoutTheStatusWindow) {
    FakeWindow window;
    WatchingHost host(window);
    // An empty file name ends the run before it starts: one message, with no show or hide.
    const RunOutcome outcome = ui::runWrapper(window, host, "/", "");
    EXPECT_EQ(outcome.result, RunResult::notStarted);
    EXPECT_EQ(host.events, std::vector<std::string>{"message"});
    EXPECT_EQ(host.messages.front().text, "You must select a file.");
}

// A painting saved as 24-bit is read by colour, and the Status window says so under the
// completion text; a picture read by index says nothing of colours.
TEST(RunWrapper, APictureReadByColourAddsItsLinesUnderTheCompletionText) {
    quendral::testing::TemporaryDirectory directory;
    quendral::testing::Bmp painted;
    painted.width = 40;
    painted.height = 30;
    painted.bits = 24;
    // The left 20 columns take one palette colour and the right 20 another, stored blue, green,
    // red as 24-bit BMP pixels are; 40*30 gives the 1200 in the expected line.
    for (int i = 0; i < 40 * 30; ++i) {
        const palette::Rgb colour = palette::indexColour(i % 40 < 20 ? 10 : 0);
        painted.pixels +=
            std::string{static_cast<char>(colour.blue), static_cast<char>(colour.green),
                        static_cast<char>(colour.red)};
    }
    directory.write("painted.bmp", painted.bytes());
    FakeWindow window;
    WatchingHost host(window);
    ASSERT_EQ(ui::runWrapper(window, host, directory.folder(), "painted.bmp").result,
              RunResult::done);
    // Only the first two lines are checked; more may follow.
    ASSERT_GE(window.added.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(window.added.begin(), window.added.begin() + 2),
              (std::vector<std::string>{
                  "read by colour (painted in the template's colours)",
                  "by colour: 0 of 1200 pixels far from every terrain colour (more than 15 away), "
                  "given their neighbours' terrain."}));

    quendral::testing::Bmp indexed;
    indexed.width = 40;
    indexed.height = 30;
    indexed.standardPalette();
    indexed.pixels.assign(40 * 30, '\x03');
    directory.write("indexed.bmp", indexed.bytes());
    // The same window is reused, so added now holds only the indexed run's lines.
    ASSERT_EQ(ui::runWrapper(window, host, directory.folder(), "indexed.bmp").result,
              RunResult::done);
    for (const std::string& line : window.added)
        EXPECT_EQ(line.find("colour"), std::string::npos) << line;
}

TEST(RunWrapper, WhatTheRunSaysOfTheMapGoesUnderTheCompletionText) {
    quendral::testing::TemporaryDirectory directory;
    std::ofstream(directory.file("sea.bmp"), std::ios::binary)
        << quendral::testing::uniformPicture(40, 30, 0);
    FakeWindow window;
    WatchingHost host(window);
    const RunOutcome outcome = ui::runWrapper(window, host, directory.folder(), "sea.bmp");
    ASSERT_EQ(outcome.result, RunResult::done);
    // The completion text, the map name (sea.bmp becomes sea.mp) and each added line all arrive
    // between begin and end, in that order.
    EXPECT_EQ(window.events,
              (std::vector<std::string>{"begin", "completion:" + outcome.completionText,
                                        "map:sea.mp", "line:warning: no land", "end"}));
}

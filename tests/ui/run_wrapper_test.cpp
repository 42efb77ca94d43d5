#include "ui/run_wrapper.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/bmp_builder.h"
#include "support/recording_host.h"
#include "support/temp_dir.h"

using namespace quendral;
using quendral::testing::RecordingHost;

namespace {

// Records whether the window was held off, and when.
class FakeWindow : public ui::RunWindow {
  public:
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
    void showCompletion(std::string_view text, const std::vector<std::string>& lines) override {
        events.push_back("completion:" + std::string{text});
        for (const std::string& line : lines)
            events.push_back("line:" + line);
    }
};

// A host that sees whether the window was held off when the run's message showed.
class WatchingHost : public RecordingHost {
  public:
    explicit WatchingHost(const FakeWindow& window) : window_(window) {}
    bool heldDuringMessage = false;
    void message(std::string_view text, std::string_view title) override {
        heldDuringMessage = window_.running;
        RecordingHost::message(text, title);
    }

  private:
    const FakeWindow& window_;
};

}  // namespace

TEST(RunWrapper, TheWindowIsHeldOffWhileTheRunAsksAndTheRefusalIsShownWithin) {
    quendral::testing::TempDir dir;
    std::ofstream(dir.file("bad.bmp")) << "BM but not a picture at all";
    FakeWindow window;
    WatchingHost host(window);
    const RunOutcome outcome = ui::runWrapper(window, host, dir.folder(), "bad.bmp");
    EXPECT_EQ(outcome.result, RunResult::refused);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], (quendral::testing::Shown{outcome.refusal->text, "Error!"}));
    EXPECT_EQ(host.events.back(), "hide") << "the Status window goes after the message";
    EXPECT_EQ(window.events, (std::vector<std::string>{"begin", "end"}));
    EXPECT_EQ(dir.names(), std::vector<std::string>{"bad.bmp"});
    EXPECT_TRUE(host.heldDuringMessage);
}

TEST(RunWrapper, NothingSelectedIsToldWithoutTheStatusWindow) {
    FakeWindow window;
    WatchingHost host(window);
    const RunOutcome outcome = ui::runWrapper(window, host, "/", "");
    EXPECT_EQ(outcome.result, RunResult::notStarted);
    EXPECT_EQ(host.events, std::vector<std::string>{"message"});
    EXPECT_EQ(host.messages.front().text, "You must select a file.");
}

TEST(RunWrapper, WhatTheRunSaysOfTheMapGoesUnderTheCompletionText) {
    quendral::testing::TempDir dir;
    std::ofstream(dir.file("sea.bmp"), std::ios::binary)
        << quendral::testing::uniformpicture(40, 30, 0);
    FakeWindow window;
    WatchingHost host(window);
    const RunOutcome outcome = ui::runWrapper(window, host, dir.folder(), "sea.bmp");
    ASSERT_EQ(outcome.result, RunResult::done);
    EXPECT_EQ(window.events,
              (std::vector<std::string>{"begin", "completion:" + outcome.completionText,
                                        "line:warning: no land", "end"}));
}

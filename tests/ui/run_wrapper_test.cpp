#include "ui/run_wrapper.h"

#include <gtest/gtest.h>

#include <fstream>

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

TEST(RunWrapper, TheWindowIsHeldOffWhileTheRunAsksAndNoFileStaysOpen) {
    quendral::testing::TempDir dir;
    std::ofstream(dir.file("bad.bmp")) << "BM but not a picture at all";
    FakeWindow window;
    WatchingHost host(window);
    host.folderpath = dir.folder();
    host.filename = "bad.bmp";
    RunState state;
    platform::OpenFiles files;
    const RunOutcome outcome = ui::runWrapper(window, {state, host, files});
    EXPECT_EQ(outcome, RunOutcome::refused);
    EXPECT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(window.events, (std::vector<std::string>{"begin", "end"}));
    EXPECT_FALSE(files.isopen(kPictureFile));
    EXPECT_FALSE(files.isopen(kGridFile));
    EXPECT_TRUE(host.heldDuringMessage);
}

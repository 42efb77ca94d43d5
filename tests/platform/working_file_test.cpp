// A working file the system reports as a link is refused before anything is written, on every
// system. Windows links cannot be made where the Windows build is tested (Wine), so the
// system's answer is made to say "link" through an injected fault.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "mapbuild/run.h"
#include "support/bmp_builder.h"
#include "support/temp_dir.h"

namespace quendral {
namespace {

// A run refused before its grid exists asks the user nothing and draws no number.
class RefusedRunHost : public Host {
  public:
    void message(std::string_view text, std::string_view) override {
        ADD_FAILURE() << "told: " << text;
    }
    bool askOkCancel(std::string_view text, std::string_view) override {
        ADD_FAILURE() << "asked: " << text;
        return false;
    }
    void showProgress() override {}
    void showPhase(std::string_view) override {}
    void hideProgress() override {}
    void updateprogress(float) override {}
    std::uint32_t random() override {
        ADD_FAILURE() << "drew a random number";
        return 0;
    }
};

TEST(WorkingFile, AGridFileTheSystemCallsALinkIsNeitherWrittenNorDeleted) {
    testing::TemporaryDirectory directory;
    const std::string picture =
        directory.write("isle.bmp", testing::uniformPicture(40, 30, '\x02'));
    // A grid header the run would otherwise take for its own and write over.
    const std::string grid = "40, 30\r\n";
    directory.write("isle.DAT", grid);
    RunOptions options;
    // Any working file in the folder, as the run spells its path.
    options.faults.add({"link", directory.folder()});
    RefusedRunHost host;

    const RunOutcome outcome = makemap(host, picture, options);
    EXPECT_EQ(outcome.result, RunResult::refused);
    EXPECT_EQ(directory.read("isle.DAT"), grid);
    EXPECT_EQ(directory.names(), (std::vector<std::string>{"isle.DAT", "isle.bmp"}));
    ASSERT_TRUE(outcome.refusal);
    EXPECT_NE(outcome.refusal->text.find("is a link or a special file"), std::string::npos)
        << outcome.refusal->text;
}

}  // namespace
}  // namespace quendral

// --preview as a careful user would try it: the preview program is only ever the one beside
// quendral-convert, and a preview is said to be made only when it was.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "cli/safety.h"
#include "cli/shell_run.h"
#include "support/convert_program.h"
#include "support/temp_dir.h"

namespace quendral {
namespace {

namespace fs = std::filesystem;
using testing::convert;
using testing::runShell;
using testing::safetypicture;
using testing::shellWord;
using testing::TempDir;

TEST(PreviewSafety, RemovesItsStaleTemporaryFiles) {
    TempDir dir;
    dir.write("isle.bmp", safetypicture(16, 40, 30));
    dir.write("isle.preview.png.tmp-Pp0Oo9", "left by a killed run");
    const testing::ProgramResult r = convert(dir, "-q -p isle.bmp");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"isle.bmp", "isle.mp", "isle.preview.png"}));
}

// Without /proc the program cannot tell where it lies. A quendral-preview in the current
// folder could be anyone's and is never run: the preview fails, and says so.
TEST(PreviewSafety, WithoutProcNoProgramOfTheCurrentFolderIsRun) {
    if (testing::withoutProc("true").empty()) GTEST_SKIP() << "needs root and mount namespaces";
    TempDir dir;
    dir.write("isle.bmp", safetypicture(17, 40, 30));
    dir.write("quendral-preview", "#!/bin/sh\ntouch ran\n");
    ASSERT_EQ(::chmod(dir.file("quendral-preview").c_str(), 0755), 0);
    const std::string in = "cd " + shellWord(dir.folder()) + " && " + shellWord(QUENDRAL_CONVERT);

    auto r = runShell(testing::withoutProc(in + " -q -p isle.bmp"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.output,
              "isle.bmp: warning: one landmass only\n"
              "Done!  isle.mp has been created.\n"
              "isle.bmp: Could not write isle.preview.png: the preview program quendral-preview "
              "is missing.\n");
    r = runShell(testing::withoutProc(in + " -q -p isle.mp"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.output.find("Done!"), std::string::npos) << r.output;
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"isle.bmp", "isle.mp", "quendral-preview"}));
}

}  // namespace
}  // namespace quendral

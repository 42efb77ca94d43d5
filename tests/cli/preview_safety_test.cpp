// --preview as a careful user would try it: a preview is written as every output is.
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
using testing::safetyPicture;
using testing::shellWord;
using testing::TemporaryDirectory;

TEST(PreviewSafety, RemovesItsStaleTemporaryFiles) {
    TemporaryDirectory directory;
    directory.write("isle.bmp", safetyPicture(16, 40, 30));
    directory.write("isle.preview.png.tmp-Pp0Oo9", "left by a killed run");
    const testing::ProgramResult r = convert(directory, "-q -p isle.bmp");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(directory.names(),
              (std::vector<std::string>{"isle.bmp", "isle.mp", "isle.preview.png"}));
}

// Without /proc the preview, like the map, is written and replaced under a temporary name, and
// a quendral-preview in the current folder, as the program once ran, stays unrun.
TEST(PreviewSafety, PreviewsAreWrittenWithoutProc) {
    if (testing::withoutProc("true").empty())
        GTEST_SKIP() << "needs root, mount namespaces and no sanitizer";
    TemporaryDirectory directory;
    directory.write("isle.bmp", safetyPicture(17, 40, 30));
    directory.write("quendral-preview", "#!/bin/sh\ntouch ran\n");
    fs::permissions(directory.file("quendral-preview"), fs::perms::owner_all);
    const std::string in =
        "cd " + shellWord(directory.folder()) + " && " + shellWord(QUENDRAL_CONVERT);
    for (const char* arguments : {" -q -p isle.bmp", " -q -f -p isle.bmp"}) {
        const auto r = runShell(testing::withoutProc(in + arguments));
        EXPECT_EQ(r.status, 0) << arguments;
        EXPECT_EQ(r.output,
                  "isle.bmp: warning: one landmass only\n"
                  "Done!  isle.mp and isle.preview.png have been created.\n")
            << arguments;
    }
    const auto r = runShell(testing::withoutProc(in + " -q -f --preview=flat isle.mp"));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.output, "Done!  isle.preview.png has been created.\n");
    EXPECT_EQ(
        directory.names(),
        (std::vector<std::string>{"isle.bmp", "isle.mp", "isle.preview.png", "quendral-preview"}));
    EXPECT_EQ(directory.read("isle.preview.png").compare(0, 8, "\x89PNG\r\n\x1a\n"), 0);
}

}  // namespace
}  // namespace quendral

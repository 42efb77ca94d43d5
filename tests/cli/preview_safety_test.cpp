// --preview as a careful user would try it: a preview is written as every output is.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/safety.h"
#include "support/convert_program.h"
#include "support/temp_dir.h"

namespace quendral {
namespace {

namespace fs = std::filesystem;
using testing::convert;
using testing::safetypicture;
using testing::TempDir;

TEST(PreviewSafety, RemovesItsStaleTemporaryFiles) {
    TempDir dir;
    dir.write("isle.bmp", safetypicture(16, 40, 30));
    dir.write("isle.preview.png.tmp-Pp0Oo9", "left by a killed run");
    const testing::ProgramResult r = convert(dir, "-q -p isle.bmp");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"isle.bmp", "isle.mp", "isle.preview.png"}));
}

}  // namespace
}  // namespace quendral

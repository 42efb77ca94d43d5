// quendral-convert built without Qt: it converts as ever and says plainly that it draws no
// previews.
#include <gtest/gtest.h>

#include "support/bmp_builder.h"
#include "support/convert_program.h"
#include "support/temp_dir.h"

namespace quendral {
namespace {

TEST(NoPreview, PreviewIsAUsageErrorAndNothingIsWritten) {
    testing::TempDir dir;
    dir.write("isle.bmp", testing::uniformpicture(40, 30, '\x03'));
    const testing::ProgramResult r = testing::convert(dir, "-q --preview isle.bmp");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err,
              "quendral-convert: this build has no previews: it was built without Qt.\n"
              "Try 'quendral-convert --help'.\n");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"isle.bmp"});
    EXPECT_EQ(testing::convert(dir, "-q isle.bmp").status, 0);
}

}  // namespace
}  // namespace quendral

#include "cli/progress_line.h"

#include <gtest/gtest.h>

namespace quendral::cli {
namespace {

TEST(ProgressLine, BarFillsWithThePercentage) {
    EXPECT_EQ(progressline("isle.bmp", 0, 10), "isle.bmp [..........]   0%");
    EXPECT_EQ(progressline("isle.bmp", 48, 10), "isle.bmp [####......]  48%");
    EXPECT_EQ(progressline("isle.bmp", 100, 10), "isle.bmp [##########] 100%");
}

}  // namespace
}  // namespace quendral::cli

// quendral-convert where POSIX things are at hand: a link in its grid file's place.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/bmp_builder.h"
#include "support/convert_program.h"
#include "support/temp_dir.h"

namespace quendral {
namespace {

namespace fs = std::filesystem;
using testing::convert;
using testing::TemporaryDirectory;
using Result = testing::ProgramResult;

// A 100 by 50 picture whose pixel values run diagonally from 0 to 22.
std::string diagonalPicture() {
    return testing::patternPicture(100, 50, [](int x, int y) { return (x + y) % 23; });
}

TEST(Convert, GridFileLinkedElsewhereIsRefusedAndNothingIsWritten) {
    TemporaryDirectory directory;
    directory.write("isle.bmp", diagonalPicture());
    directory.write("notes.txt", "my notes");
    // isle.DAT, the grid file's name beside isle.bmp, is made a symbolic link to notes.txt.
    fs::create_symlink(directory.file("notes.txt"), directory.file("isle.DAT"));
    const Result r = convert(directory, "-q isle.bmp");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              "isle.bmp: isle.DAT is a link or a special file, not a grid file of this tool, and "
              "was left as it is.  Move or rename it, then convert again.\n");
    // The linked file keeps its text and the link stays a link, so nothing was written through it
    // or in its place, and no map is made either.
    EXPECT_EQ(directory.read("notes.txt"), "my notes");
    EXPECT_TRUE(fs::is_symlink(directory.file("isle.DAT")));
    EXPECT_EQ(directory.names(), (std::vector<std::string>{"isle.DAT", "isle.bmp", "notes.txt"}));
}

}  // namespace
}  // namespace quendral

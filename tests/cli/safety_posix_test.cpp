// quendral-convert as a careful user, and an attacker, would try it where POSIX things are
// at hand: names of any bytes, special files, lost output and a read-only folder.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "cli/safety.h"
#include "support/convert_program.h"
#include "support/temp_dir.h"

namespace quendral {
namespace {

namespace fs = std::filesystem;
using testing::convert;
using testing::mapof;
using testing::safetypicture;
using testing::TempDir;
using Result = testing::ProgramResult;

// A name is the bytes the file system holds: the very file named is converted, even beside
// a file whose name a decoder would confuse it with, and messages show the bytes escaped.
TEST(Safety, NamesAreBytes) {
    TempDir dir;
    dir.write("caf\xe9.bmp", safetypicture(1, 40, 30));
    dir.write("caf\xef\xbf\xbd.bmp", safetypicture(2, 40, 30));  // U+FFFD, what decoding gives
    // dash, the shell the tests use, takes bytes from printf's octal escapes
    Result r = convert(dir, "-q \"$(printf 'caf\\351.bmp')\"");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Done!  caf\\xe9.mp has been created.\n");
    EXPECT_TRUE(dir.read("caf\xe9.mp") == mapof(safetypicture(1, 40, 30)));
    EXPECT_FALSE(fs::exists(dir.file("caf\xef\xbf\xbd.mp")));

    dir.write("bad\nname\x1b[2J.txt", "x");
    r = convert(dir, "-q \"$(printf 'bad\\nname\\033[2J.txt')\"");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "bad\\nname\\x1b[2J.txt: not a .bmp file; the map is named after the "
              "picture without its .bmp extension.\n");
}

TEST(Safety, SpecialFilesAsPicturesAreRefusedWithoutWaiting) {
    TempDir dir;
    ASSERT_EQ(::mkfifo(dir.file("fifo.bmp").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir.file("device.bmp"));
    fs::create_directory(dir.file("folder.bmp"));
    dir.write("good.bmp", safetypicture(3, 40, 30));
    const Result r = convert(dir, "-q fifo.bmp device.bmp folder.bmp good.bmp");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "fifo.bmp: fifo.bmp is not a regular file.  Conversion aborted.\n"
              "device.bmp: device.bmp is not a regular file.  Conversion aborted.\n"
              "folder.bmp: folder.bmp is not a regular file.  Conversion aborted.\n");
    EXPECT_EQ(r.out, "Done!  good.mp has been created.\n");
}

TEST(Safety, LostStandardOutputIsAFailure) {
    TempDir dir;
    dir.write("isle.bmp", safetypicture(4, 40, 30));
    const std::string command =
        "cd '" + dir.folder() + "' && '" QUENDRAL_CONVERT "' -q isle.bmp > /dev/full 2> /dev/null";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 1);
}

// A folder the user may not write to, tried as an ordinary user even when the tests run as
// root: the program and the picture are copied where that user can reach them.
TEST(Safety, ReadOnlyFolderIsOneClearLine) {
    TempDir place;
    fs::permissions(place.path(), fs::perms{0755});
    const std::string program = place.file("quendral-convert");
    fs::copy_file(QUENDRAL_CONVERT, program);
    fs::create_directory(place.file("maps"));
    place.write("maps/isle.bmp", safetypicture(8, 40, 30));
    fs::permissions(place.file("maps"), fs::perms{0555});
    std::string command = "cd '" + place.file("maps") + "' && ";
    if (::geteuid() == 0) command += "setpriv --reuid=nobody --regid=nogroup --clear-groups ";
    command += "'" + program + "' -q isle.bmp 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        output += buffer;
    const int raw = ::pclose(pipe);
    fs::permissions(place.file("maps"), fs::perms{0755});
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    EXPECT_EQ(output, "isle.bmp: Could not create isle.DAT: Permission denied.\n");
    EXPECT_EQ(place.names(), (std::vector<std::string>{"maps", "quendral-convert"}));
}

}  // namespace
}  // namespace quendral

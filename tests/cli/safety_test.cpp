// quendral-convert as a careful user, and an attacker, would try it: names of any bytes,
// special files, lost output, two runs at once and runs killed part-way.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "support/bmp_builder.h"
#include "support/convert_program.h"
#include "support/temp_dir.h"

namespace quendral {
namespace {

namespace fs = std::filesystem;
using testing::Bmp;
using testing::convert;
using testing::TempDir;
using Result = testing::ProgramResult;

std::string picture(int value, int width = 150, int height = 200) {
    Bmp bmp;
    bmp.width = width;
    bmp.height = height;
    bmp.standardpalette();
    bmp.pixels = testing::storedrows(
        8, width,
        testing::makegrid(width, height, [value](int x, int y) { return (x + y + value) % 22; }));
    return bmp.bytes();
}

// The map a picture gives, made alone.
std::string mapof(const std::string& bytes) {
    TempDir dir;
    dir.write("p.bmp", bytes);
    EXPECT_EQ(convert(dir, "-q p.bmp").status, 0);
    return dir.read("p.mp");
}

// quendral-convert started in `dir` without waiting for it; its output goes to files named
// after `tag` in the folder above.
pid_t start(const TempDir& dir, const std::string& arguments, const std::string& tag) {
    const std::string capture = dir.path().string() + "." + tag;
    const std::string command = "cd '" + dir.path().string() + "' && exec '" QUENDRAL_CONVERT "' " +
                                arguments + " > '" + capture + ".out' 2> '" + capture +
                                ".err' < /dev/null";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

Result finish(const TempDir& dir, pid_t pid, const std::string& tag) {
    int raw = 0;
    ::waitpid(pid, &raw, 0);
    const std::string capture = dir.path().string() + "." + tag;
    Result r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = TempDir::readfile(capture + ".out");
    r.err = TempDir::readfile(capture + ".err");
    fs::remove(capture + ".out");
    fs::remove(capture + ".err");
    return r;
}

// A name is the bytes the file system holds: the very file named is converted, even beside
// a file whose name a decoder would confuse it with, and messages show the bytes escaped.
TEST(Safety, NamesAreBytes) {
    TempDir dir;
    dir.write("caf\xe9.bmp", picture(1, 40, 30));
    dir.write("caf\xef\xbf\xbd.bmp", picture(2, 40, 30));  // U+FFFD, what decoding gives
    // dash, the shell the tests use, takes bytes from printf's octal escapes
    Result r = convert(dir, "-q \"$(printf 'caf\\351.bmp')\"");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Done!  caf\\xe9.mp has been created.\n");
    EXPECT_TRUE(dir.read("caf\xe9.mp") == mapof(picture(1, 40, 30)));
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
    dir.write("good.bmp", picture(3, 40, 30));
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
    dir.write("isle.bmp", picture(4, 40, 30));
    const std::string command = "cd '" + dir.path().string() +
                                "' && '" QUENDRAL_CONVERT "' -q isle.bmp > /dev/full 2> /dev/null";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 1);
}

// Two runs on one map at once, from two pictures whose names differ only in case: the map
// is always one picture's whole, every run that says "Done!" made it, and every other run
// says why it did not.
TEST(Safety, TwoRunsOnOneMapNeverMix) {
    const std::string lower = picture(5);
    const std::string upper = picture(11);
    const std::string lowermap = mapof(lower);
    const std::string uppermap = mapof(upper);
    TempDir dir;
    dir.write("t.bmp", lower);
    dir.write("t.BMP", upper);
    int refusals = 0;
    for (int round = 0; round < 40; ++round) {
        const pid_t a = start(dir, "-q -f t.bmp", "a");
        const pid_t b = start(dir, "-q -f t.BMP", "b");
        const Result ra = finish(dir, a, "a");
        const Result rb = finish(dir, b, "b");
        const std::string map = dir.read("t.mp");
        ASSERT_TRUE(map == lowermap || map == uppermap) << "round " << round;
        for (const Result* r : {&ra, &rb}) {
            if (r->status == 0) continue;
            ++refusals;
            ASSERT_EQ(r->status, 1);
            ASSERT_NE(r->err.find(" is being converted by another run.  Conversion aborted.\n"),
                      std::string::npos)
                << r->err;
        }
        // A run that says "Done!" and finished last left its own map.
        ASSERT_TRUE(ra.status == 0 || rb.status == 0) << "one of them always gets through";
        ASSERT_FALSE(fs::exists(dir.file("t.DAT"))) << "round " << round;
    }
    std::cout << "[          ] " << refusals << " runs of 80 were refused as busy\n";
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"t.BMP", "t.bmp", "t.mp"}));
}

// Killed at any moment, a run leaves at most its grid file, which the next run reuses; no
// temporary map survives the next run.
TEST(Safety, KilledRunsLeaveNothingForGood) {
    TempDir dir;
    dir.write("isle.bmp", picture(7, 500, 65));
    std::mt19937 random(13);
    for (int kill = 0; kill < 30; ++kill) {
        const pid_t pid = start(dir, "-q -f isle.bmp", "k");
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 12000));
        ::kill(pid, SIGKILL);
        (void)finish(dir, pid, "k");
        for (const std::string& name : dir.names()) {
            ASSERT_TRUE(name == "isle.bmp" || name == "isle.mp" || name == "isle.DAT" ||
                        name.starts_with("isle.mp.tmp-"))
                << name;
        }
    }
    const Result r = convert(dir, "-q -f isle.bmp");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"isle.bmp", "isle.mp"}));
    EXPECT_TRUE(dir.read("isle.mp") == mapof(picture(7, 500, 65)));
}

// A folder the user may not write to, tried as an ordinary user even when the tests run as
// root: the program and the picture are copied where that user can reach them.
TEST(Safety, ReadOnlyFolderIsOneClearLine) {
    TempDir place;
    fs::permissions(place.path(), fs::perms{0755});
    const std::string program = place.file("quendral-convert");
    fs::copy_file(QUENDRAL_CONVERT, program);
    fs::create_directory(place.file("maps"));
    place.write("maps/isle.bmp", picture(8, 40, 30));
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

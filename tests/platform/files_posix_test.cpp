// The platform layer's files where POSIX things are at hand: FIFOs, devices, symbolic and
// hard links, permission bits.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/buffered_file.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "support/temp_dir.h"

namespace quendral::platform {
namespace {

using testing::TempDir;

// Anything but a regular file is refused at once, before a read could block on it.
TEST(BufferedFile, ReadingRefusesWhatIsNotARegularFile) {
    TempDir dir;
    ASSERT_EQ(::mkfifo(dir.file("pipe.bmp").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/null", dir.file("device.bmp"));
    std::filesystem::create_directory(dir.file("folder.bmp"));
    dir.write("real.bmp", "BM");
    std::filesystem::create_symlink(dir.file("real.bmp"), dir.file("linked.bmp"));
    for (const char* name : {"pipe.bmp", "device.bmp", "folder.bmp"}) {
        auto opened = BufferedFile::openForReading(dir.file(name));
        ASSERT_FALSE(opened) << name;
        EXPECT_EQ(opened.error().problem, FileProblem::notregular) << name;
    }
    EXPECT_TRUE(BufferedFile::openForReading(dir.file("linked.bmp")))
        << "a link to a picture is read";
}

// Written files get their name only once complete, and with it the replaced file's
// permissions; a link in their place is replaced, never written through.
TEST(BufferedFile, CommittedFilesKeepPermissionsAndReplaceLinks) {
    for (const bool nameless : {true, false}) {
        SCOPED_TRACE(nameless ? "nameless file" : "file without O_TMPFILE");
        TempDir dir;
        dir.write("isle.mp", "old");
        ::chmod(dir.file("isle.mp").c_str(), 0640);
        dir.write("target", "not mine");
        std::filesystem::create_symlink(dir.file("target"), dir.file("linked.mp"));
        Faults faults;
        if (!nameless) faults.add({"tmpfile", dir.folder(), EOPNOTSUPP, 0});
        auto isle = BufferedFile::createTemporary(dir.file("isle.mp"), faults);
        auto linked = BufferedFile::createTemporary(dir.file("linked.mp"), faults);
        ASSERT_TRUE(isle);
        ASSERT_TRUE(linked);
        ASSERT_TRUE(isle->write("new map"));
        ASSERT_TRUE(linked->write("new"));
        EXPECT_EQ(dir.names().size(), nameless ? 3u : 5u);
        EXPECT_EQ(dir.read("isle.mp"), "old");
        ASSERT_TRUE(isle->commit(true));
        ASSERT_TRUE(linked->commit(true));
        EXPECT_EQ(dir.names(), (std::vector<std::string>{"isle.mp", "linked.mp", "target"}));
        EXPECT_EQ(dir.read("isle.mp"), "new map");
        EXPECT_EQ(std::filesystem::status(dir.file("isle.mp")).permissions(),
                  std::filesystem::perms{0640});
        EXPECT_FALSE(std::filesystem::is_symlink(dir.file("linked.mp")));
        EXPECT_EQ(dir.read("target"), "not mine");
    }
}

// A replaced file keeps who may read and write it, but never bits that were set for another
// file: setuid and setgid would make a map a program's, sticky means nothing on a file.
TEST(SaveFile, ReplacedFilesKeepNoSetuidSetgidOrStickyBit) {
    const std::pair<mode_t, std::filesystem::perms> cases[] = {
        {04755, std::filesystem::perms{0755}},
        {02750, std::filesystem::perms{0750}},
        {01644, std::filesystem::perms{0644}},
        {07777, std::filesystem::perms{0777}},
    };
    for (const auto& [old, kept] : cases) {
        SCOPED_TRACE(old);
        TempDir dir;
        dir.write("isle.mp", "old");
        ASSERT_EQ(::chmod(dir.file("isle.mp").c_str(), old), 0);
        ASSERT_TRUE(savefile(dir.file("isle.mp"), "new", true));
        EXPECT_EQ(std::filesystem::status(dir.file("isle.mp")).permissions(), kept);
    }
}

// A link that looks like a temporary map is not one.
TEST(RemoveStale, LeavesLinks) {
    TempDir dir;
    std::filesystem::create_symlink("nowhere", dir.file("isle.mp.tmp-linked"));
    dir.write("isle.mp.tmp-a1B2c3", "x");
    removestale(dir.file("isle.mp"));
    EXPECT_EQ(dir.names(), std::vector<std::string>{"isle.mp.tmp-linked"});
}

// The lock refuses to write through links or into files with other names.
TEST(FileLock, TakesOnlyAPlainFileOfItsOwn) {
    TempDir dir;
    dir.write("notes.txt", "the user's notes");
    std::filesystem::create_symlink(dir.file("notes.txt"), dir.file("symbolic.DAT"));
    std::filesystem::create_hard_link(dir.file("notes.txt"), dir.file("hard.DAT"));
    std::filesystem::create_symlink(dir.file("nowhere"), dir.file("dangling.DAT"));
    ASSERT_EQ(::mkfifo(dir.file("fifo.DAT").c_str(), 0600), 0);
    for (const char* name : {"symbolic.DAT", "hard.DAT", "dangling.DAT", "fifo.DAT"}) {
        auto lock = FileLock::take(dir.file(name));
        ASSERT_FALSE(lock) << name;
        EXPECT_EQ(lock.error().problem, FileProblem::linked) << name;
    }
    EXPECT_EQ(dir.read("notes.txt"), "the user's notes");
    EXPECT_FALSE(std::filesystem::exists(dir.file("nowhere")));
}

// A name that now stands for another file is not deleted. (On Windows no one can rename or
// delete the locked file: WindowsFiles.OneRunAtATimeAndTheGridGoesWithItsLock.)
TEST(FileLock, RemovesOnlyTheFileItLocked) {
    TempDir dir;
    auto lock = FileLock::take(dir.file("isle.DAT"));
    ASSERT_TRUE(lock);
    std::filesystem::rename(dir.file("isle.DAT"), dir.file("moved.DAT"));
    dir.write("isle.DAT", "someone else's");
    ASSERT_TRUE(lock->remove());
    EXPECT_EQ(dir.read("isle.DAT"), "someone else's");
}

// The working file is its user's alone: made for none but him to read, and one that another
// user made is not taken (acting as that user needs root).
TEST(FileLock, TakesOnlyItsOwnUsersFile) {
    TempDir dir;
    auto made = FileLock::take(dir.file("made.DAT"));
    ASSERT_TRUE(made);
    EXPECT_EQ(std::filesystem::status(dir.file("made.DAT")).permissions(),
              std::filesystem::perms{0600});
    if (::geteuid() != 0) GTEST_SKIP() << "a file of another user needs root";
    dir.write("theirs.DAT", "");
    ASSERT_EQ(::chown(dir.file("theirs.DAT").c_str(), 61002, 61002), 0);
    auto theirs = FileLock::take(dir.file("theirs.DAT"));
    ASSERT_FALSE(theirs);
    EXPECT_EQ(theirs.error().problem, FileProblem::foreign);
}

}  // namespace
}  // namespace quendral::platform

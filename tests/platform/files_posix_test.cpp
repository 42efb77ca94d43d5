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

using testing::TemporaryDirectory;

// Anything but a regular file is refused at once, before a read could block on it.
TEST(BufferedFile, ReadingRefusesWhatIsNotARegularFile) {
    TemporaryDirectory directory;
    ASSERT_EQ(::mkfifo(directory.file("pipe.bmp").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/null", directory.file("device.bmp"));
    std::filesystem::create_directory(directory.file("folder.bmp"));
    directory.write("real.bmp", "BM");
    std::filesystem::create_symlink(directory.file("real.bmp"), directory.file("linked.bmp"));
    for (const char* name : {"pipe.bmp", "device.bmp", "folder.bmp"}) {
        auto opened = BufferedFile::openForReading(directory.file(name));
        ASSERT_FALSE(opened) << name;
        EXPECT_EQ(opened.error().problem, FileProblem::notRegular) << name;
    }
    EXPECT_TRUE(BufferedFile::openForReading(directory.file("linked.bmp")))
        << "a link to a picture is read";
}

// Written files get their name only once complete, and with it the replaced file's
// permissions; a link in their place is replaced, never written through.
TEST(BufferedFile, CommittedFilesKeepPermissionsAndReplaceLinks) {
    for (const bool nameless : {true, false}) {
        SCOPED_TRACE(nameless ? "nameless file" : "file without O_TMPFILE");
        TemporaryDirectory directory;
        directory.write("isle.mp", "old");
        ::chmod(directory.file("isle.mp").c_str(), 0640);
        directory.write("target", "not mine");
        std::filesystem::create_symlink(directory.file("target"), directory.file("linked.mp"));
        Faults faults;
        if (!nameless) faults.add({"tmpfile", directory.folder(), EOPNOTSUPP, 0});
        auto isle = BufferedFile::createTemporary(directory.file("isle.mp"), faults);
        auto linked = BufferedFile::createTemporary(directory.file("linked.mp"), faults);
        ASSERT_TRUE(isle);
        ASSERT_TRUE(linked);
        ASSERT_TRUE(isle->write("new map"));
        ASSERT_TRUE(linked->write("new"));
        EXPECT_EQ(directory.names().size(), nameless ? 3u : 5u);
        EXPECT_EQ(directory.read("isle.mp"), "old");
        ASSERT_TRUE(isle->commit(true));
        ASSERT_TRUE(linked->commit(true));
        EXPECT_EQ(directory.names(), (std::vector<std::string>{"isle.mp", "linked.mp", "target"}));
        EXPECT_EQ(directory.read("isle.mp"), "new map");
        EXPECT_EQ(std::filesystem::status(directory.file("isle.mp")).permissions(),
                  std::filesystem::perms{0640});
        EXPECT_FALSE(std::filesystem::is_symlink(directory.file("linked.mp")));
        EXPECT_EQ(directory.read("target"), "not mine");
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
        TemporaryDirectory directory;
        directory.write("isle.mp", "old");
        ASSERT_EQ(::chmod(directory.file("isle.mp").c_str(), old), 0);
        ASSERT_TRUE(saveFile(directory.file("isle.mp"), "new", true));
        EXPECT_EQ(std::filesystem::status(directory.file("isle.mp")).permissions(), kept);
    }
}

// A link that looks like a temporary map is not one.
TEST(RemoveStale, LeavesLinks) {
    TemporaryDirectory directory;
    std::filesystem::create_symlink("nowhere", directory.file("isle.mp.tmp-linked"));
    directory.write("isle.mp.tmp-a1B2c3", "x");
    removeStale(directory.file("isle.mp"));
    EXPECT_EQ(directory.names(), std::vector<std::string>{"isle.mp.tmp-linked"});
}

// The lock refuses to write through links or into files with other names.
TEST(FileLock, TakesOnlyAPlainFileOfItsOwn) {
    TemporaryDirectory directory;
    directory.write("notes.txt", "the user's notes");
    std::filesystem::create_symlink(directory.file("notes.txt"), directory.file("symbolic.DAT"));
    std::filesystem::create_hard_link(directory.file("notes.txt"), directory.file("hard.DAT"));
    std::filesystem::create_symlink(directory.file("nowhere"), directory.file("dangling.DAT"));
    ASSERT_EQ(::mkfifo(directory.file("fifo.DAT").c_str(), 0600), 0);
    for (const char* name : {"symbolic.DAT", "hard.DAT", "dangling.DAT", "fifo.DAT"}) {
        auto lock = FileLock::take(directory.file(name));
        ASSERT_FALSE(lock) << name;
        EXPECT_EQ(lock.error().problem, FileProblem::linked) << name;
    }
    EXPECT_EQ(directory.read("notes.txt"), "the user's notes");
    EXPECT_FALSE(std::filesystem::exists(directory.file("nowhere")));
}

// A name that now stands for another file is not deleted. (On Windows no one can rename or
// delete the locked file: WindowsFiles.OneRunAtATimeAndTheGridGoesWithItsLock.)
TEST(FileLock, RemovesOnlyTheFileItLocked) {
    TemporaryDirectory directory;
    auto lock = FileLock::take(directory.file("isle.DAT"));
    ASSERT_TRUE(lock);
    std::filesystem::rename(directory.file("isle.DAT"), directory.file("moved.DAT"));
    directory.write("isle.DAT", "someone else's");
    ASSERT_TRUE(lock->remove());
    EXPECT_EQ(directory.read("isle.DAT"), "someone else's");
}

// The working file is its user's alone: made for none but him to read, and one that another
// user made is not taken (acting as that user needs root).
TEST(FileLock, TakesOnlyItsOwnUsersFile) {
    TemporaryDirectory directory;
    auto made = FileLock::take(directory.file("made.DAT"));
    ASSERT_TRUE(made);
    EXPECT_EQ(std::filesystem::status(directory.file("made.DAT")).permissions(),
              std::filesystem::perms{0600});
    if (::geteuid() != 0) GTEST_SKIP() << "a file of another user needs root";
    directory.write("theirs.DAT", "");
    ASSERT_EQ(::chown(directory.file("theirs.DAT").c_str(), 61002, 61002), 0);
    auto theirs = FileLock::take(directory.file("theirs.DAT"));
    ASSERT_FALSE(theirs);
    EXPECT_EQ(theirs.error().problem, FileProblem::foreign);
}

}  // namespace
}  // namespace quendral::platform

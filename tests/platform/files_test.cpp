// The platform layer's files, on every system; files_posix_test.cpp adds what needs POSIX
// (links, FIFOs, devices, permission bits).
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/buffered_file.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/system_files.h"
#include "support/temp_dir.h"

namespace quendral::platform {
namespace {

using testing::TemporaryDirectory;

// Opens `path` for writing as the run opens its grid file: through its lock, which `lock`
// keeps.
Expected<BufferedFile, FileError> openLocked(const std::string& path, FileLock& lock,
                                             const Faults& faults = {}) {
    auto taken = takeLock(path, faults);
    if (!taken) return Unexpected{taken.error()};
    lock = std::move(*taken);
    return BufferedFile::openForWriting(lock, faults);
}

TEST(BufferedFile, OpenForWritingCreatesMissingFileAndKeepsExistingContent) {
    TemporaryDirectory directory;
    FileLock lock;
    auto created = openLocked(directory.file("new.DAT"), lock);
    ASSERT_TRUE(created);
    EXPECT_EQ(created->length(), 0);
    ASSERT_TRUE(created->close());
    EXPECT_TRUE(std::filesystem::exists(directory.file("new.DAT")));

    directory.write("old.DAT", "abcdefgh");
    auto file = openLocked(directory.file("old.DAT"), lock);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->offset(), 0);
    ASSERT_TRUE(file->writeAt(2, "XY"));
    EXPECT_EQ(file->offset(), 4);
    ASSERT_TRUE(file->write("Z"));  // at the current offset
    ASSERT_TRUE(file->close());
    EXPECT_EQ(directory.read("old.DAT"), "abXYZfgh");
}

TEST(BufferedFile, WritesPastTheEndGrowTheFileAndAreReadBackBeforeClose) {
    TemporaryDirectory directory;
    FileLock lock;
    auto file = openLocked(directory.file("f"), lock);
    ASSERT_TRUE(file);
    ASSERT_TRUE(file->writeAt(5, "end"));
    EXPECT_EQ(file->length(), 8);
    EXPECT_EQ(directory.read("f"), "");  // nothing reaches the disk before close
    auto back = file->readAt(5, 3);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, "end");
    ASSERT_TRUE(file->close());
    EXPECT_EQ(directory.read("f"), std::string("\0\0\0\0\0end", 8));
}

// Whoever holds the file last writes it back when it goes, once: a file moved on is not
// closed by the one it left.
TEST(BufferedFile, TheLastHolderWritesTheFileBackWhenItGoes) {
    TemporaryDirectory directory;
    FileLock lock;
    {
        auto file = openLocked(directory.file("g.DAT"), lock);
        ASSERT_TRUE(file);
        ASSERT_TRUE(file->write("kept"));
        BufferedFile holder = std::move(*file);
        EXPECT_FALSE(file->isOpen());
        EXPECT_TRUE(holder.isOpen());
        ASSERT_TRUE(holder.write(" on"));
        EXPECT_EQ(directory.read("g.DAT"), "");
    }
    EXPECT_EQ(directory.read("g.DAT"), "kept on");
}

TEST(BufferedFile, ReadingStopsAtTheEnd) {
    TemporaryDirectory directory;
    directory.write("p.bmp", "0123456789");
    auto file = BufferedFile::openForReading(directory.file("p.bmp"));
    ASSERT_TRUE(file);
    EXPECT_EQ(*file->readAt(2, 4), "2345");
    EXPECT_FALSE(file->atEnd());
    EXPECT_EQ(*file->read(100), "6789");
    EXPECT_TRUE(file->atEnd());
    EXPECT_EQ(*file->read(4), "");
    EXPECT_EQ(file->peek()->size(), 0u);
    EXPECT_EQ(*file->readAt(0, 1), "0");
}

// Long reads go past the read-ahead window: they give the same bytes, stop at the end, and
// fail where the file fails.
TEST(BufferedFile, LongReadsGiveTheFileAsItIs) {
    TemporaryDirectory directory;
    std::string content(700000, 'x');
    for (std::size_t i = 0; i < content.size(); i += 997)
        content[i] = static_cast<char>('a' + i % 23);
    directory.write("p.bmp", content);
    auto file = BufferedFile::openForReading(directory.file("p.bmp"));
    ASSERT_TRUE(file);
    EXPECT_EQ(*file->readAt(5, 3), content.substr(5, 3));
    EXPECT_EQ(*file->read(400000), content.substr(8, 400000)) << "from inside the window on";
    EXPECT_EQ(*file->readAt(1000, 300000), content.substr(1000, 300000));
    EXPECT_EQ(*file->readAt(650000, 100000), content.substr(650000));
    EXPECT_TRUE(file->atEnd());

    Faults faults;
    faults.add({"read", directory.file("p.bmp"), EIO, 500000});
    auto failing = BufferedFile::openForReading(directory.file("p.bmp"), faults);
    ASSERT_TRUE(failing);
    EXPECT_EQ(*failing->readAt(100000, 400000), content.substr(100000, 400000));
    auto across = failing->readAt(200000, 400000);
    ASSERT_FALSE(across);
    EXPECT_EQ(across.error().reason, "Input/output error");
}

// Bytes changed in place reach the file like written ones; bytes not yet written cannot be.
TEST(BufferedFile, RewritableBytesAreTheWrittenOnes) {
    TemporaryDirectory directory;
    directory.write("g.DAT", "0123456789");
    FileLock lock;
    auto file = openLocked(directory.file("g.DAT"), lock);
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->rewritable(0, 1).empty()) << "on disk but not written yet";
    ASSERT_TRUE(file->writeAt(0, "abcdef"));
    EXPECT_TRUE(file->rewritable(3, 4).empty()) << "runs past the bytes written";
    EXPECT_TRUE(file->rewritable(-1, 1).empty()) << "before the first byte";
    const std::span<char> bytes = file->rewritable(1, 3);
    ASSERT_EQ(bytes.size(), 3u);
    EXPECT_EQ(std::string(bytes.data(), 3), "bcd");
    bytes[1] = 'X';
    ASSERT_TRUE(file->close());
    EXPECT_EQ(directory.read("g.DAT"), "abXdef6789");
}

// A reader that takes many bytes at a time sees what read() would give, and skips past it.
TEST(BufferedFile, PeekShowsTheBytesAheadAndSkipMovesPastThem) {
    TemporaryDirectory directory;
    // Longer than two read-ahead windows, with its marks in different ones.
    std::string content(700000, 'x');
    content[300000] = 'y';
    content[565000] = 'z';
    directory.write("p.bmp", content);
    auto opened = BufferedFile::openForReading(directory.file("p.bmp"));
    ASSERT_TRUE(opened);
    BufferedFile& file = *opened;
    std::size_t total = 0;
    std::size_t at = 0;
    for (auto bytes = file.peek(); bytes && !bytes->empty(); bytes = file.peek()) {
        if (const auto y = bytes->find('y'); y != std::string_view::npos) at = total + y;
        total += bytes->size();
        file.skip(bytes->size());
    }
    EXPECT_EQ(total, content.size());
    EXPECT_EQ(at, 300000u);
    EXPECT_TRUE(file.atEnd());
    file.seek(300000);
    EXPECT_EQ(file.peek()->substr(0, 2), "yx");

    // Asked for more than the window still holds, peek reads on, as far as the file goes.
    const std::size_t window = file.peek()->size();
    file.seek(300000 + static_cast<std::int64_t>(window) - 1000);
    ASSERT_EQ(file.peek()->size(), 1000u);
    auto ahead = file.peek(10000);
    ASSERT_TRUE(ahead);
    ASSERT_GE(ahead->size(), 10000u);
    EXPECT_EQ(ahead->find('z'), 565000 - (300000 + window - 1000));
    file.seek(699990);
    EXPECT_EQ(file.peek(100)->size(), 10u);
}

TEST(BufferedFile, ReadingDoesNotCreateOrChangeThePicture) {
    TemporaryDirectory directory;
    auto missing = BufferedFile::openForReading(directory.file("gone.bmp"));
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().path, directory.file("gone.bmp"));
    EXPECT_EQ(missing.error().reason, "No such file or directory");
    EXPECT_FALSE(std::filesystem::exists(directory.file("gone.bmp")));
}

TEST(BufferedFile, FailuresAreReportedWithTheirReason) {
    TemporaryDirectory directory;
    auto noFolder = takeLock(directory.file("no/such/folder.DAT"));
    ASSERT_FALSE(noFolder);
    EXPECT_EQ(noFolder.error().operation, "create");
    EXPECT_EQ(noFolder.error().reason, "No such file or directory");
    auto temporary = BufferedFile::createTemporary(directory.file("no/such/x"));
    ASSERT_FALSE(temporary);
    EXPECT_EQ(temporary.error().operation, "create");
}

// Anything but a regular file is refused at once, before a read could block on it (the
// POSIX tests add FIFOs, devices and links).
TEST(BufferedFile, ReadingRefusesAFolder) {
    TemporaryDirectory directory;
    std::filesystem::create_directory(directory.file("folder.bmp"));
    auto opened = BufferedFile::openForReading(directory.file("folder.bmp"));
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.error().problem, FileProblem::notRegular);
}

TEST(BufferedFile, InjectedFaultsFailAsTheSystemWould) {
    TemporaryDirectory directory;
    Faults faults;
    faults.add({"write", directory.file("full"), ENOSPC, 3});
    FileLock lock;
    auto full = openLocked(directory.file("full"), lock, faults);
    ASSERT_TRUE(full);
    ASSERT_TRUE(full->writeAt(0, "abcdef"));
    auto closed = full->close();
    ASSERT_FALSE(closed);
    EXPECT_EQ(closed.error().operation, "write");
    EXPECT_EQ(closed.error().reason, "No space left on device");
    EXPECT_EQ(directory.read("full"), "abc") << "the bytes before the fault reach the disk";

    directory.write("bad", "0123456789");
    faults.add({"read", directory.file("bad"), EIO, 4});
    auto bad = BufferedFile::openForReading(directory.file("bad"), faults);
    ASSERT_TRUE(bad);
    EXPECT_EQ(*bad->readAt(0, 4), "0123");
    auto beyond = bad->read(1);
    ASSERT_FALSE(beyond);
    EXPECT_EQ(beyond.error().reason, "Input/output error");

    faults.add({"create", directory.file("locked"), EACCES, 0});
    EXPECT_FALSE(takeLock(directory.file("locked"), faults));
    EXPECT_FALSE(BufferedFile::createTemporary(directory.file("locked.mp"), faults));
    EXPECT_TRUE(BufferedFile::openForReading(directory.file("bad"), faults))
        << "other files and operations work";
    EXPECT_EQ(directory.names(), (std::vector<std::string>{"bad", "full"}));
}

// Written files get their name only once complete (the POSIX tests add the replaced file's
// permissions, links in their place and what the folder holds meanwhile).
TEST(BufferedFile, TemporaryFilesGetTheirNameOnlyWhenCommitted) {
    for (const bool nameless : {true, false}) {
        SCOPED_TRACE(nameless ? "nameless file" : "file without O_TMPFILE");
        TemporaryDirectory directory;
        directory.write("isle.mp", "old");
        Faults faults;
        if (!nameless) faults.add({"tmpfile", directory.folder(), EOPNOTSUPP, 0});
        auto isle = BufferedFile::createTemporary(directory.file("isle.mp"), faults);
        auto fresh = BufferedFile::createTemporary(directory.file("new.mp"), faults);
        ASSERT_TRUE(isle);
        ASSERT_TRUE(fresh);
        ASSERT_TRUE(isle->write("new map"));
        ASSERT_TRUE(fresh->write("new"));
        EXPECT_EQ(directory.read("isle.mp"), "old");
        EXPECT_FALSE(std::filesystem::exists(directory.file("new.mp")));
        ASSERT_TRUE(isle->commit(true));
        ASSERT_TRUE(fresh->commit(true));
        EXPECT_EQ(directory.names(), (std::vector<std::string>{"isle.mp", "new.mp"}));
        EXPECT_EQ(directory.read("isle.mp"), "new map");
        EXPECT_EQ(directory.read("new.mp"), "new");
    }
}

// A file that takes the name while ours is written is kept, unless the caller says otherwise;
// an uncommitted file leaves nothing behind.
TEST(BufferedFile, CommitKeepsAFileThatAppearedMeanwhile) {
    for (const bool nameless : {true, false}) {
        SCOPED_TRACE(nameless ? "nameless file" : "file without O_TMPFILE");
        TemporaryDirectory directory;
        Faults faults;
        if (!nameless) faults.add({"tmpfile", directory.folder(), EOPNOTSUPP, 0});
        auto ours = BufferedFile::createTemporary(directory.file("isle.mp"), faults);
        ASSERT_TRUE(ours);
        ASSERT_TRUE(ours->write("ours"));
        directory.write("isle.mp", "theirs");
        auto committed = ours->commit(false);
        ASSERT_FALSE(committed);
        EXPECT_EQ(committed.error().problem, FileProblem::appeared);
        EXPECT_EQ(directory.read("isle.mp"), "theirs");
        ASSERT_TRUE(ours->commit(true)) << "still open: the caller may replace theirs";
        EXPECT_EQ(directory.read("isle.mp"), "ours");

        auto dropped = BufferedFile::createTemporary(directory.file("other.mp"), faults);
        ASSERT_TRUE(dropped);
        ASSERT_TRUE(dropped->write("dropped"));
        ASSERT_TRUE(dropped->close());
        EXPECT_EQ(directory.names(), std::vector<std::string>{"isle.mp"});
    }
}

TEST(SaveFile, WritesAWholeFileWhereNoneIsOrReplacesOnlyWhenAsked) {
    TemporaryDirectory directory;
    ASSERT_TRUE(saveFile(directory.file("new.png"), "first", false));
    EXPECT_EQ(directory.read("new.png"), "first");
    auto kept = saveFile(directory.file("new.png"), "second", false);
    ASSERT_FALSE(kept);
    EXPECT_EQ(kept.error().problem, FileProblem::appeared);
    EXPECT_EQ(directory.read("new.png"), "first");
    ASSERT_TRUE(saveFile(directory.file("new.png"), "second", true));
    EXPECT_EQ(directory.read("new.png"), "second");
    EXPECT_EQ(directory.names(), std::vector<std::string>{"new.png"});
}

// Every output removes what temporary files of its own a killed run left, and a name as long
// as names may be is written, and written again, whichever way its temporary file is made.
TEST(SaveFile, RemovesItsStaleTemporaryFilesAndTakesNamesOfAnyLength) {
    for (const std::string& name : {std::string{"t.png"}, std::string(250, 'n') + ".png"}) {
        SCOPED_TRACE(name.size());
        TemporaryDirectory directory;
        const std::string stale = system::temporaryName(directory.file(name));
        ASSERT_LE(stale.size() - directory.file("").size(), 255u);
        directory.write(stale.substr(directory.file("").size()), "left by a killed run");
        ASSERT_TRUE(saveFile(directory.file(name), "first", false));
        ASSERT_TRUE(saveFile(directory.file(name), "second", true));
        EXPECT_EQ(directory.names(), std::vector<std::string>{name});
        EXPECT_EQ(directory.read(name), "second");

        Faults faults;
        faults.add({"tmpfile", directory.folder(), EOPNOTSUPP, 0});
        auto file = BufferedFile::createTemporary(directory.file(name), faults);
        ASSERT_TRUE(file);
        ASSERT_TRUE(file->write("third"));
        ASSERT_TRUE(file->commit(true));
        EXPECT_EQ(directory.read(name), "third");
    }
}

// Two runs may write one output at once: the temporary file of the one still writing is not
// stale to the other.
TEST(RemoveStale, LeavesTheTemporaryFileOfALiveRun) {
    TemporaryDirectory directory;
    Faults faults;
    faults.add({"tmpfile", directory.folder(), EOPNOTSUPP, 0});
    auto file = BufferedFile::createTemporary(directory.file("t.png"), faults);
    ASSERT_TRUE(file);
    ASSERT_TRUE(file->write("being written"));
    removeStale(directory.file("t.png"));
    ASSERT_TRUE(file->commit(false));
    EXPECT_EQ(directory.names(), std::vector<std::string>{"t.png"});
    EXPECT_EQ(directory.read("t.png"), "being written");
}

TEST(RemoveStale, RemovesOnlyThisMapsTemporaryFiles) {
    TemporaryDirectory directory;
    for (const char* name :
         {"isle.mp.tmp-a1B2c3", "isle.mp.tmp-zzzzzz", "isle.mp.tmp-short", "isle.mp.tmp-toolong",
          "isle.mp.tmp-ab.cd1", "isle.mp", "other.mp.tmp-a1B2c3"}) {
        directory.write(name, "x");
    }
    std::filesystem::create_directory(directory.file("isle.mp.tmp-folder"));
    removeStale(directory.file("isle.mp"));
    EXPECT_EQ(directory.names(),
              (std::vector<std::string>{"isle.mp", "isle.mp.tmp-ab.cd1", "isle.mp.tmp-folder",
                                        "isle.mp.tmp-short", "isle.mp.tmp-toolong",
                                        "other.mp.tmp-a1B2c3"}));
}

// The lock lets one holder in at a time (the POSIX tests add links and special files, which
// it refuses).
TEST(FileLock, LetsOneHolderInAtATime) {
    TemporaryDirectory directory;
    auto first = FileLock::take(directory.file("isle.DAT"));
    ASSERT_TRUE(first);
    auto second = FileLock::take(directory.file("isle.DAT"));
    ASSERT_FALSE(second);
    EXPECT_EQ(second.error().problem, FileProblem::busy);
    ASSERT_TRUE(first->remove());
    EXPECT_FALSE(std::filesystem::exists(directory.file("isle.DAT")));
    EXPECT_TRUE(FileLock::take(directory.file("isle.DAT"))) << "free again once removed";
}

// The files opened through the lock closing keep it, as the run closes every file before it
// writes the map.
TEST(FileLock, OutlivesTheFilesOpenedThroughIt) {
    TemporaryDirectory directory;
    FileLock lock;
    auto written = openLocked(directory.file("isle.DAT"), lock);
    ASSERT_TRUE(written);
    auto readBack = BufferedFile::openForReadingBack(lock);
    ASSERT_TRUE(readBack);
    ASSERT_TRUE(written->close());
    ASSERT_TRUE(readBack->close());
    EXPECT_FALSE(FileLock::take(directory.file("isle.DAT")));
    lock.release();
    EXPECT_TRUE(FileLock::take(directory.file("isle.DAT")));
}

TEST(FileLength, MissingFileHasLengthZero) {
    TemporaryDirectory directory;
    EXPECT_EQ(*fileLength(directory.file("none.mp")), 0);
    directory.write("some.mp", "12345");
    EXPECT_EQ(*fileLength(directory.file("some.mp")), 5);
}

}  // namespace
}  // namespace quendral::platform

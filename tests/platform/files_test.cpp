// The platform layer's files, on every system; files_posix_test.cpp adds what needs POSIX
// (links, FIFOs, devices, permission bits).
#include "platform/files.h"
#include "platform/system_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <span>
#include <string>

#include "support/temp_dir.h"

namespace quendral::platform {
namespace {

using testing::TempDir;

// Every field of an open file, as the field reader reads them; ends the test at a failure.
std::vector<std::string> allfields(OpenFiles& files, int number) {
    std::vector<std::string> got;
    std::string_view field;
    for (;;) {
        auto found = files.readfield(number, field);
        EXPECT_TRUE(found);
        if (!found || !*found) return got;
        got.emplace_back(field);
    }
}

// Opens `path` as the run opens its grid file: through the lock, which `lock` keeps.
::testing::AssertionResult openlocked(OpenFiles& files, int number, const std::string& path,
                                      FileLock& lock) {
    auto taken = files.lock(path);
    if (!taken) return ::testing::AssertionFailure() << "lock: " << taken.error().reason;
    lock = std::move(*taken);
    if (!files.openpositioned(number, lock)) return ::testing::AssertionFailure() << "open";
    return ::testing::AssertionSuccess();
}

TEST(OpenFiles, PositionedOpenCreatesMissingFileAndKeepsExistingContent) {
    TempDir dir;
    OpenFiles files;
    FileLock lock;
    ASSERT_TRUE(openlocked(files, 2, dir.file("new.DAT"), lock));
    EXPECT_EQ(files.length(2), 0);
    ASSERT_TRUE(files.close(2));
    EXPECT_TRUE(std::filesystem::exists(dir.file("new.DAT")));

    dir.write("old.DAT", "abcdefgh");
    ASSERT_TRUE(openlocked(files, 2, dir.file("old.DAT"), lock));
    EXPECT_EQ(files.position(2), 1);
    ASSERT_TRUE(files.write(2, "XY", 3));
    EXPECT_EQ(files.position(2), 5);
    ASSERT_TRUE(files.write(2, "Z"));  // at the current position
    ASSERT_TRUE(files.closeall());
    EXPECT_EQ(dir.read("old.DAT"), "abXYZfgh");
}

TEST(OpenFiles, WritesPastTheEndGrowTheFileAndAreReadBackBeforeClose) {
    TempDir dir;
    OpenFiles files;
    FileLock lock;
    ASSERT_TRUE(openlocked(files, 1, dir.file("f"), lock));
    ASSERT_TRUE(files.write(1, "end", 6));
    EXPECT_EQ(files.length(1), 8);
    EXPECT_EQ(dir.read("f"), "");  // nothing reaches the disk before close
    auto back = files.read(1, 3, 6);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, "end");
    ASSERT_TRUE(files.close(1));
    EXPECT_EQ(dir.read("f"), std::string("\0\0\0\0\0end", 8));
}

TEST(OpenFiles, ReadingStopsAtTheEndAndSetsEof) {
    TempDir dir;
    dir.write("p.bmp", "0123456789");
    OpenFiles files;
    ASSERT_TRUE(files.openforreading(1, dir.file("p.bmp")));
    EXPECT_EQ(*files.read(1, 4, 3), "2345");
    EXPECT_FALSE(files.eof(1));
    EXPECT_EQ(*files.read(1, 100), "6789");
    EXPECT_TRUE(files.eof(1));
    EXPECT_EQ(*files.read(1, 4), "");
    EXPECT_EQ(files.peek(1)->size(), 0u);
    EXPECT_EQ(*files.read(1, 1, 1), "0");
}

// Bytes changed in place reach the file like written ones; bytes not yet written cannot be.
TEST(OpenFiles, RewritableBytesAreTheWrittenOnes) {
    TempDir dir;
    dir.write("g.DAT", "0123456789");
    OpenFiles files;
    FileLock lock;
    ASSERT_TRUE(openlocked(files, 2, dir.file("g.DAT"), lock));
    EXPECT_TRUE(files.rewritable(2, 1, 1).empty()) << "on disk but not written yet";
    ASSERT_TRUE(files.write(2, "abcdef", 1));
    EXPECT_TRUE(files.rewritable(2, 4, 4).empty()) << "runs past the bytes written";
    EXPECT_TRUE(files.rewritable(2, 0, 1).empty()) << "before the first byte";
    const std::span<char> bytes = files.rewritable(2, 2, 3);
    ASSERT_EQ(bytes.size(), 3u);
    EXPECT_EQ(std::string(bytes.data(), 3), "bcd");
    bytes[1] = 'X';
    ASSERT_TRUE(files.closeall());
    EXPECT_EQ(dir.read("g.DAT"), "abXdef6789");
}

// A reader that takes many bytes at a time sees what read() would give, and skips past it.
TEST(OpenFiles, PeekShowsTheBytesAheadAndSkipMovesPastThem) {
    TempDir dir;
    std::string content(200000, 'x');
    content[70000] = 'y';
    content[135000] = 'z';
    dir.write("p.bmp", content);
    OpenFiles files;
    ASSERT_TRUE(files.openforreading(1, dir.file("p.bmp")));
    std::size_t total = 0;
    std::size_t at = 0;
    for (auto bytes = files.peek(1); bytes && !bytes->empty(); bytes = files.peek(1)) {
        if (const auto y = bytes->find('y'); y != std::string_view::npos) at = total + y;
        total += bytes->size();
        files.skip(1, bytes->size());
    }
    EXPECT_EQ(total, content.size());
    EXPECT_EQ(at, 70000u);
    EXPECT_TRUE(files.eof(1));
    files.seek(1, 70001);
    EXPECT_EQ(files.peek(1)->substr(0, 2), "yx");

    // Asked for more than the window still holds, peek reads on, as far as the file goes.
    const std::size_t window = files.peek(1)->size();
    files.seek(1, 70001 + static_cast<std::int64_t>(window) - 1000);
    ASSERT_EQ(files.peek(1)->size(), 1000u);
    auto ahead = files.peek(1, 10000);
    ASSERT_TRUE(ahead);
    ASSERT_GE(ahead->size(), 10000u);
    EXPECT_EQ(ahead->find('z'), 135000 - (70000 + window - 1000));
    files.seek(1, 199991);
    EXPECT_EQ(files.peek(1, 100)->size(), 10u);
}

TEST(OpenFiles, ReadingDoesNotCreateOrChangeThePicture) {
    TempDir dir;
    OpenFiles files;
    auto missing = files.openforreading(1, dir.file("gone.bmp"));
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().path, dir.file("gone.bmp"));
    EXPECT_EQ(missing.error().reason, "No such file or directory");
    EXPECT_FALSE(std::filesystem::exists(dir.file("gone.bmp")));
}

TEST(OpenFiles, FailuresAreReportedWithTheirReason) {
    TempDir dir;
    OpenFiles files;
    auto nofolder = files.lock(dir.file("no/such/folder.DAT"));
    ASSERT_FALSE(nofolder);
    EXPECT_EQ(nofolder.error().operation, "create");
    EXPECT_EQ(nofolder.error().reason, "No such file or directory");
    auto temporary = files.opentemporary(2, dir.file("no/such/x"));
    ASSERT_FALSE(temporary);
    EXPECT_EQ(temporary.error().operation, "create");
}

// Anything but a regular file is refused at once, before a read could block on it (the
// POSIX tests add FIFOs, devices and links).
TEST(OpenFiles, ReadingRefusesAFolder) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("folder.bmp"));
    OpenFiles files;
    auto opened = files.openforreading(1, dir.file("folder.bmp"));
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.error().problem, FileProblem::notregular);
}

TEST(OpenFiles, InjectedFaultsFailAsTheSystemWould) {
    TempDir dir;
    OpenFiles files;
    files.inject({"write", dir.file("full"), ENOSPC, 3});
    FileLock lock;
    ASSERT_TRUE(openlocked(files, 2, dir.file("full"), lock));
    ASSERT_TRUE(files.write(2, "abcdef", 1));
    auto closed = files.close(2);
    ASSERT_FALSE(closed);
    EXPECT_EQ(closed.error().operation, "write");
    EXPECT_EQ(closed.error().reason, "No space left on device");
    EXPECT_EQ(dir.read("full"), "abc") << "the bytes before the fault reach the disk";

    dir.write("bad", "0123456789");
    files.inject({"read", dir.file("bad"), EIO, 4});
    ASSERT_TRUE(files.openforreading(1, dir.file("bad")));
    EXPECT_EQ(*files.read(1, 4, 1), "0123");
    auto beyond = files.read(1, 1);
    ASSERT_FALSE(beyond);
    EXPECT_EQ(beyond.error().reason, "Input/output error");

    files.inject({"create", dir.file("locked"), EACCES, 0});
    EXPECT_FALSE(files.lock(dir.file("locked")));
    EXPECT_FALSE(files.opentemporary(2, dir.file("locked.mp")));
    EXPECT_TRUE(files.openforreading(1, dir.file("bad"))) << "other files and operations work";
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"bad", "full"}));
}

// Written files get their name only once complete (the POSIX tests add the replaced file's
// permissions, links in their place and what the folder holds meanwhile).
TEST(OpenFiles, TemporaryFilesGetTheirNameOnlyWhenCommitted) {
    for (const bool nameless : {true, false}) {
        SCOPED_TRACE(nameless ? "nameless file" : "file without O_TMPFILE");
        TempDir dir;
        dir.write("isle.mp", "old");
        OpenFiles files;
        if (!nameless) files.inject({"tmpfile", dir.folder(), EOPNOTSUPP, 0});
        ASSERT_TRUE(files.opentemporary(1, dir.file("isle.mp")));
        ASSERT_TRUE(files.opentemporary(2, dir.file("new.mp")));
        ASSERT_TRUE(files.write(1, "new map", 1));
        ASSERT_TRUE(files.write(2, "new", 1));
        EXPECT_EQ(dir.read("isle.mp"), "old");
        EXPECT_FALSE(std::filesystem::exists(dir.file("new.mp")));
        ASSERT_TRUE(files.commit(1, true));
        ASSERT_TRUE(files.commit(2, true));
        EXPECT_EQ(dir.names(), (std::vector<std::string>{"isle.mp", "new.mp"}));
        EXPECT_EQ(dir.read("isle.mp"), "new map");
        EXPECT_EQ(dir.read("new.mp"), "new");
    }
}

// A file that takes the name while ours is written is kept, unless the caller says otherwise;
// an uncommitted file leaves nothing behind.
TEST(OpenFiles, CommitKeepsAFileThatAppearedMeanwhile) {
    for (const bool nameless : {true, false}) {
        SCOPED_TRACE(nameless ? "nameless file" : "file without O_TMPFILE");
        TempDir dir;
        OpenFiles files;
        if (!nameless) files.inject({"tmpfile", dir.folder(), EOPNOTSUPP, 0});
        ASSERT_TRUE(files.opentemporary(1, dir.file("isle.mp")));
        ASSERT_TRUE(files.write(1, "ours", 1));
        dir.write("isle.mp", "theirs");
        auto committed = files.commit(1, false);
        ASSERT_FALSE(committed);
        EXPECT_EQ(committed.error().problem, FileProblem::appeared);
        EXPECT_EQ(dir.read("isle.mp"), "theirs");
        ASSERT_TRUE(files.commit(1, true)) << "still open: the caller may replace theirs";
        EXPECT_EQ(dir.read("isle.mp"), "ours");

        ASSERT_TRUE(files.opentemporary(1, dir.file("other.mp")));
        ASSERT_TRUE(files.write(1, "dropped", 1));
        ASSERT_TRUE(files.closeall());
        EXPECT_EQ(dir.names(), std::vector<std::string>{"isle.mp"});
    }
}

TEST(SaveFile, WritesAWholeFileWhereNoneIsOrReplacesOnlyWhenAsked) {
    TempDir dir;
    ASSERT_TRUE(savefile(dir.file("new.png"), "first", false));
    EXPECT_EQ(dir.read("new.png"), "first");
    auto kept = savefile(dir.file("new.png"), "second", false);
    ASSERT_FALSE(kept);
    EXPECT_EQ(kept.error().problem, FileProblem::appeared);
    EXPECT_EQ(dir.read("new.png"), "first");
    ASSERT_TRUE(savefile(dir.file("new.png"), "second", true));
    EXPECT_EQ(dir.read("new.png"), "second");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"new.png"});
}

// Every output removes what temporary files of its own a killed run left, and a name as long
// as names may be is written, and written again, whichever way its temporary file is made.
TEST(SaveFile, RemovesItsStaleTemporaryFilesAndTakesNamesOfAnyLength) {
    for (const std::string& name : {std::string{"t.png"}, std::string(250, 'n') + ".png"}) {
        SCOPED_TRACE(name.size());
        TempDir dir;
        const std::string stale = system::temporaryname(dir.file(name));
        ASSERT_LE(stale.size() - dir.file("").size(), 255u);
        dir.write(stale.substr(dir.file("").size()), "left by a killed run");
        ASSERT_TRUE(savefile(dir.file(name), "first", false));
        ASSERT_TRUE(savefile(dir.file(name), "second", true));
        EXPECT_EQ(dir.names(), std::vector<std::string>{name});
        EXPECT_EQ(dir.read(name), "second");

        OpenFiles files;
        files.inject({"tmpfile", dir.folder(), EOPNOTSUPP, 0});
        ASSERT_TRUE(files.opentemporary(1, dir.file(name)));
        ASSERT_TRUE(files.write(1, "third", 1));
        ASSERT_TRUE(files.commit(1, true));
        EXPECT_EQ(dir.read(name), "third");
    }
}

// Two runs may write one output at once: the temporary file of the one still writing is not
// stale to the other.
TEST(RemoveStale, LeavesTheTemporaryFileOfALiveRun) {
    TempDir dir;
    OpenFiles files;
    files.inject({"tmpfile", dir.folder(), EOPNOTSUPP, 0});
    ASSERT_TRUE(files.opentemporary(1, dir.file("t.png")));
    ASSERT_TRUE(files.write(1, "being written", 1));
    removestale(dir.file("t.png"));
    ASSERT_TRUE(files.commit(1, false));
    EXPECT_EQ(dir.names(), std::vector<std::string>{"t.png"});
    EXPECT_EQ(dir.read("t.png"), "being written");
}

TEST(RemoveStale, RemovesOnlyThisMapsTemporaryFiles) {
    TempDir dir;
    for (const char* name :
         {"isle.mp.tmp-a1B2c3", "isle.mp.tmp-zzzzzz", "isle.mp.tmp-short", "isle.mp.tmp-toolong",
          "isle.mp.tmp-ab.cd1", "isle.mp", "other.mp.tmp-a1B2c3"}) {
        dir.write(name, "x");
    }
    std::filesystem::create_directory(dir.file("isle.mp.tmp-folder"));
    removestale(dir.file("isle.mp"));
    EXPECT_EQ(dir.names(), (std::vector<std::string>{
                               "isle.mp", "isle.mp.tmp-ab.cd1", "isle.mp.tmp-folder",
                               "isle.mp.tmp-short", "isle.mp.tmp-toolong", "other.mp.tmp-a1B2c3"}));
}

// The lock lets one holder in at a time (the POSIX tests add links and special files, which
// it refuses).
TEST(FileLock, LetsOneHolderInAtATime) {
    TempDir dir;
    auto first = FileLock::take(dir.file("isle.DAT"));
    ASSERT_TRUE(first);
    auto second = FileLock::take(dir.file("isle.DAT"));
    ASSERT_FALSE(second);
    EXPECT_EQ(second.error().problem, FileProblem::busy);
    ASSERT_TRUE(first->remove());
    EXPECT_FALSE(std::filesystem::exists(dir.file("isle.DAT")));
    EXPECT_TRUE(FileLock::take(dir.file("isle.DAT"))) << "free again once removed";
}

// Another descriptor of the file closing keeps the lock, as the run closes every file
// before it writes the map.
TEST(FileLock, OutlivesTheRunsOtherDescriptors) {
    TempDir dir;
    OpenFiles files;
    FileLock lock;
    ASSERT_TRUE(openlocked(files, 2, dir.file("isle.DAT"), lock));
    ASSERT_TRUE(files.opensequential(1, lock));
    ASSERT_TRUE(files.closeall());
    EXPECT_FALSE(FileLock::take(dir.file("isle.DAT")));
    lock.release();
    EXPECT_TRUE(FileLock::take(dir.file("isle.DAT")));
}

TEST(FieldReader, FollowsTheGridFileRules) {
    struct Case {
        std::string text;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {"20, 50\r\n", {"20", "50"}},
        {"       0, 12,255\r\n\r\n", {"0", "12", "255", ""}},  // empty line: one empty field
        {"  7,  8\r\n     9\r\n", {"7", "8", "9"}},
        {"a,,b", {"a", "", "b"}},
        {"x\ny\rz", {"x", "y", "z"}},
        {"   ", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        dir.write("g.DAT", c.text);
        OpenFiles files;
        FileLock lock;
        ASSERT_TRUE(openlocked(files, 2, dir.file("g.DAT"), lock));
        ASSERT_TRUE(files.opensequential(1, lock));
        const std::vector<std::string> got = allfields(files, 1);
        EXPECT_EQ(got, c.fields) << "text: " << c.text;
    }
}

// Fields that straddle the end of the read-ahead window read as any other, CR LF split
// between two windows included.
TEST(FieldReader, FieldsAcrossTheReadAheadWindow) {
    for (const std::size_t at : {65536u - 3, 65536u - 1, 65536u}) {
        SCOPED_TRACE(at);
        std::string text(at, ' ');
        text[0] = '1';
        text[1] = ',';
        text += "  42\r\n7";
        TempDir dir;
        dir.write("g.DAT", text);
        OpenFiles files;
        FileLock lock;
        ASSERT_TRUE(openlocked(files, 2, dir.file("g.DAT"), lock));
        ASSERT_TRUE(files.opensequential(1, lock));
        const std::vector<std::string> got = allfields(files, 1);
        EXPECT_EQ(got, (std::vector<std::string>{"1", "42", "7"}));
    }
}

TEST(FileLength, MissingFileHasLengthZero) {
    TempDir dir;
    EXPECT_EQ(*filelength(dir.file("none.mp")), 0);
    dir.write("some.mp", "12345");
    EXPECT_EQ(*filelength(dir.file("some.mp")), 5);
}

}  // namespace
}  // namespace quendral::platform

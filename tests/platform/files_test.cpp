#include "platform/files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <span>
#include <string>

#include "support/temp_dir.h"

namespace quendral::platform {
namespace {

using testing::TempDir;

TEST(OpenFiles, PositionedOpenCreatesMissingFileAndKeepsExistingContent) {
    TempDir dir;
    OpenFiles files;
    ASSERT_TRUE(files.openpositioned(2, dir.file("new.DAT")));
    EXPECT_EQ(files.length(2), 0);
    ASSERT_TRUE(files.close(2));
    EXPECT_TRUE(std::filesystem::exists(dir.file("new.DAT")));

    dir.write("old.DAT", "abcdefgh");
    ASSERT_TRUE(files.openpositioned(2, dir.file("old.DAT")));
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
    ASSERT_TRUE(files.openpositioned(1, dir.file("f")));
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
    EXPECT_EQ(*files.readbyte(1), -1);
    EXPECT_EQ(*files.read(1, 1, 1), "0");
}

// Bytes changed in place reach the file like written ones; bytes not yet written cannot be.
TEST(OpenFiles, RewritableBytesAreTheWrittenOnes) {
    TempDir dir;
    dir.write("g.DAT", "0123456789");
    OpenFiles files;
    ASSERT_TRUE(files.openpositioned(2, dir.file("g.DAT")));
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
    auto nofolder = files.openpositioned(2, dir.file("no/such/folder.DAT"));
    ASSERT_FALSE(nofolder);
    EXPECT_EQ(nofolder.error().operation, "create");
    auto folder = files.openforreading(1, dir.path().string());
    ASSERT_FALSE(folder);
    EXPECT_EQ(folder.error().reason, "Is a directory");
    auto deleted = deletefile(dir.file("absent"));
    ASSERT_FALSE(deleted);
    EXPECT_EQ(deleted.error().operation, "delete");
    EXPECT_FALSE(files.opentemporary(2, dir.file("no/such/x")));
}

TEST(OpenFiles, WriteBackFailureIsReportedAtClose) {
    OpenFiles files;
    // /dev/full accepts the open and refuses every write.
    ASSERT_TRUE(files.openpositioned(2, "/dev/full"));
    ASSERT_TRUE(files.write(2, "data", 1));
    auto closed = files.closeall();
    ASSERT_FALSE(closed);
    EXPECT_EQ(closed.error().operation, "write");
    EXPECT_EQ(closed.error().reason, "No space left on device");
    EXPECT_EQ(files.opencount(), 0u);
}

TEST(OpenFiles, InjectedFaultsFailAsTheSystemWould) {
    TempDir dir;
    OpenFiles files;
    files.inject({"write", dir.file("full"), ENOSPC, 3});
    ASSERT_TRUE(files.openpositioned(2, dir.file("full")));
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
    EXPECT_FALSE(files.openpositioned(2, dir.file("locked")));
    EXPECT_FALSE(files.opentemporary(2, dir.file("locked.tmp-")));
    EXPECT_TRUE(files.openforreading(1, dir.file("bad"))) << "other files and operations work";
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"bad", "full"}));
}

TEST(OpenFiles, TemporaryFileIsNewAndUnique) {
    TempDir dir;
    OpenFiles files;
    auto first = files.opentemporary(1, dir.file("isle.mp.tmp-"));
    auto second = files.opentemporary(2, dir.file("isle.mp.tmp-"));
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    ASSERT_TRUE(files.write(1, "map", 1));
    ASSERT_TRUE(files.closeall());
    EXPECT_EQ(TempDir::readfile(*first), "map");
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
        ASSERT_TRUE(files.opensequential(1, dir.file("g.DAT")));
        std::vector<std::string> got;
        for (;;) {
            auto field = files.readfield(1);
            ASSERT_TRUE(field);
            if (!*field) break;
            got.push_back(**field);
        }
        EXPECT_EQ(got, c.fields) << "text: " << c.text;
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

// What a run promises about the files around the picture: it writes only files it made,
// never through a link, one run at a time, and says when a picture is not what it seems.
#include <gtest/gtest.h>

#include <filesystem>

#include "mapbuild/own_files.h"
#include "mapbuild/run.h"
#include "picture/bmp_pixels.h"
#include "support/bmp_builder.h"
#include "support/run_fixture.h"

namespace quendral {
namespace {

namespace fs = std::filesystem;
using platform::Fault;
using testing::Bmp;
using testing::RunFixture;
using testing::Shown;

std::string picture() {
    return testing::ownFilesPicture();
}

// Links and special files in its place are in own_files_posix_test.cpp.
TEST(OwnFiles, GridFileThatIsNotOursIsRefusedAndLeftAlone) {
    {
        SCOPED_TRACE("folder");
        testing::expectGridLeftAlone([](auto& d) { fs::create_directory(d.file("isle.DAT")); },
                                     true);
    }
    {
        SCOPED_TRACE("the user's own file");
        testing::expectGridLeftAlone(
            [](auto& d) { d.write("isle.DAT", "my data file\r\n1, 2, 3"); }, false);
    }
}

TEST(OwnFiles, GridLeftByADeclinedRunIsReused) {
    RunFixture f;
    f.picture(picture());
    f.directory.write("isle.mp", "keep me");
    f.host.answers = {false};
    ASSERT_EQ(f.makemap(), RunResult::declined);
    ASSERT_TRUE(fs::exists(f.directory.file("isle.DAT")));
    f.host.answers = {true};
    EXPECT_EQ(f.makemap(), RunResult::done);
    EXPECT_EQ(f.directory.names(), (std::vector<std::string>{"isle.bmp", "isle.mp"}));
}

TEST(OwnFiles, SecondRunOnTheSameMapIsRefusedAtOnce) {
    RunFixture first;
    first.picture(picture());
    auto held =
        platform::takeLock(first.directory.file("isle.DAT"));  // as a run in progress holds it
    ASSERT_TRUE(held);
    RunFixture second;
    second.folder = first.folder;
    second.filename = "isle.BMP";
    first.directory.write("isle.BMP", picture());
    EXPECT_EQ(second.makemap(), RunResult::refused);
    EXPECT_EQ(second.host.messages,
              (std::vector<Shown>{{first.directory.file("isle") +
                                       " is being converted by another run.  Conversion aborted.",
                                   "Error!"}}));
    EXPECT_FALSE(fs::exists(first.directory.file("isle.mp")));
}

// FIFOs and devices are in own_files_posix_test.cpp.
TEST(OwnFiles, PictureThatIsAFolderIsRefused) {
    testing::expectPictureRefused([](const std::string& path) { fs::create_directory(path); });
}

TEST(OwnFiles, StaleTemporaryMapsAreRemovedByTheNextRun) {
    RunFixture f;
    f.picture(picture());
    f.directory.write("isle.mp.tmp-Ab12Cd", "killed run");
    f.directory.write("other.mp.tmp-Ab12Cd", "not this map's");
    ASSERT_EQ(f.makemap(), RunResult::done);
    EXPECT_EQ(f.directory.names(),
              (std::vector<std::string>{"isle.bmp", "isle.mp", "other.mp.tmp-Ab12Cd"}));
}

// Without nameless files (vfat, exFAT) the map is written under a temporary name, which
// never outlives the run, whatever becomes of it.
TEST(OwnFiles, FoldersWithoutNamelessFilesWorkTheSame) {
    for (const bool fails : {false, true}) {
        RunFixture f;
        f.picture(picture());
        f.options.faults.add({"tmpfile", f.directory.folder(), EOPNOTSUPP, 0});
        if (fails) f.options.faults.add({"write", f.directory.file("isle.mp"), ENOSPC, 100});
        EXPECT_EQ(f.makemap(), fails ? RunResult::refused : RunResult::done);
        const std::vector<std::string> left = fails
                                                  ? std::vector<std::string>{"isle.bmp"}
                                                  : std::vector<std::string>{"isle.bmp", "isle.mp"};
        EXPECT_EQ(f.directory.names(), left);
    }
}

// A map that another program makes while the run works is the user's: they are asked.
TEST(OwnFiles, MapThatAppearsDuringTheRunIsNotReplacedUnasked) {
    for (const bool ok : {false, true}) {
        RunFixture f;
        f.picture(picture());
        f.host.answers = {ok};
        f.host.onBar = [&](float percent) {
            if (percent == 55) f.directory.write("isle.mp", "theirs");  // the map is being written
        };
        EXPECT_EQ(f.makemap(), ok ? RunResult::done : RunResult::declined);
        ASSERT_EQ(f.host.questions.size(), 1u);
        EXPECT_EQ(f.host.questions[0].text,
                  f.directory.file("isle") + ".mp already exists.  Overwrite this file?");
        EXPECT_EQ(f.directory.read("isle.mp") == "theirs", !ok);
    }
}

// A map in the map's place that the system calls a link (how Windows shows a link or junction,
// which Wine cannot make), or that cannot be opened or read, gives no settings, and the run
// says why. Real links, special files and another user's map are in own_files_posix_test.cpp.
TEST(OwnFiles, AReplacedMapThatCannotBeReadIsSaidAndStillReplaced) {
    struct Case {
        const char* what;
        Fault fault;
        std::string why;
    };
    const Case cases[] = {
        {"called a link", {"link", "isle.mp"}, ", which is a link; links are not followed"},
        {"not to be opened",
         {"open", "isle.mp", EACCES},
         ", which could not be read: Permission denied"},
        {"not to be read",
         {"read", "isle.mp", EIO},
         ", which could not be read: Input/output error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::expectNothingKept(
            [&](RunFixture& f) {
                f.directory.write("isle.mp", testing::ownFilesScenarioMap());
                Fault fault = c.fault;
                fault.path = f.directory.file(fault.path);
                f.options.faults.add(fault);
            },
            c.why);
    }
}

TEST(OwnFiles, PictureThatEndsEarlyIsConvertedAndSaidSo) {
    const std::string whole = picture();
    Bmp rle;
    rle.width = 40;
    rle.height = 30;
    rle.compression = 1;
    rle.standardPalette();
    rle.pixels = std::string{40, 3, 0, 0, 40, 4, 0, 0, 40, 5};  // three rows, no end mark
    Bmp rleEnded = rle;
    rleEnded.pixels += std::string{0, 1};
    struct Case {
        const char* what;
        std::string bytes;
        bool early;
    };
    const Case cases[] = {
        {"whole picture", whole, false},
        {"rows cut short", whole.substr(0, whole.size() - 500), true},
        {"run-length data without its end", rle.bytes(), true},
        {"run-length data with its end mark", rleEnded.bytes(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunFixture f;
        f.picture(c.bytes);
        EXPECT_EQ(f.makemap(), RunResult::done);
        const std::vector<std::string> expected =
            c.early ? std::vector<std::string>{std::string{picture::kEndsEarly}}
                    : std::vector<std::string>{};
        EXPECT_EQ(f.host.notices, expected);
    }
}

}  // namespace
}  // namespace quendral

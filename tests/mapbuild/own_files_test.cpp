// What a run promises about the files around the picture: it writes only files it made,
// never through a link, one run at a time, and says when a picture is not what it seems.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "mapbuild/pixels.h"
#include "mapbuild/run.h"
#include "support/bmp_builder.h"
#include "support/run_fixture.h"

namespace quendral {
namespace {

namespace fs = std::filesystem;
using testing::Bmp;
using testing::RunFixture;
using testing::Shown;

std::string picture() {
    Bmp bmp;
    bmp.width = 40;
    bmp.height = 30;
    bmp.standardpalette();
    bmp.pixels = testing::storedrows(
        8, 40, testing::makegrid(40, 30, [](int x, int y) { return (x + 2 * y) % 22; }));
    return bmp.bytes();
}

// Everything in the folder, with what each file or link holds.
std::map<std::string, std::string> snapshot(const testing::TempDir& dir) {
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        if (entry.is_symlink()) {
            out[name] = "-> " + fs::read_symlink(entry.path()).string();
        } else if (entry.is_regular_file()) {
            out[name] = dir.read(name);
        } else {
            out[name] = "(special)";
        }
    }
    return out;
}

TEST(OwnFiles, GridFileThatIsNotOursIsRefusedAndLeftAlone) {
    struct Case {
        const char* what;
        std::function<void(const testing::TempDir&)> make;
        bool link;  // refused as a link or special file rather than by its content
    };
    const Case cases[] = {
        {"symbolic link to the user's notes",
         [](auto& d) { fs::create_symlink(d.file("notes.txt"), d.file("isle.DAT")); }, true},
        {"hard link to the user's notes",
         [](auto& d) { fs::create_hard_link(d.file("notes.txt"), d.file("isle.DAT")); }, true},
        {"dangling link", [](auto& d) { fs::create_symlink(d.file("gone"), d.file("isle.DAT")); },
         true},
        {"link to the picture",
         [](auto& d) { fs::create_symlink(d.file("isle.bmp"), d.file("isle.DAT")); }, true},
        {"link to the map",
         [](auto& d) { fs::create_symlink(d.file("isle.mp"), d.file("isle.DAT")); }, true},
        {"link to a full disk",
         [](auto& d) { fs::create_symlink("/dev/full", d.file("isle.DAT")); }, true},
        {"FIFO", [](auto& d) { ::mkfifo(d.file("isle.DAT").c_str(), 0600); }, true},
        {"folder", [](auto& d) { fs::create_directory(d.file("isle.DAT")); }, true},
        {"the user's own file", [](auto& d) { d.write("isle.DAT", "my data file\r\n1, 2, 3"); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunFixture f;
        f.picture(picture());
        f.dir.write("notes.txt", "the user's notes");
        f.dir.write("isle.mp", "the user's old map");
        c.make(f.dir);
        const auto before = snapshot(f.dir);
        EXPECT_EQ(f.makemap(), RunOutcome::refused);
        EXPECT_EQ(snapshot(f.dir), before);
        ASSERT_EQ(f.host.messages.size(), 1u);
        EXPECT_EQ(f.host.messages[0].title, "Error!");
        const std::string& text = f.host.messages[0].text;
        EXPECT_EQ(text.rfind(f.dir.file("isle.DAT"), 0), 0u) << text;
        EXPECT_NE(text.find(c.link ? "is a link or a special file" : "is not a grid file"),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find("Move or rename it"), std::string::npos) << text;
    }
}

TEST(OwnFiles, GridLeftByADeclinedRunIsReused) {
    RunFixture f;
    f.picture(picture());
    f.dir.write("isle.mp", "keep me");
    f.host.answers = {false};
    ASSERT_EQ(f.makemap(), RunOutcome::declined);
    ASSERT_TRUE(fs::exists(f.dir.file("isle.DAT")));
    f.host.answers = {true};
    EXPECT_EQ(f.makemap(), RunOutcome::done);
    EXPECT_EQ(f.dir.names(), (std::vector<std::string>{"isle.bmp", "isle.mp"}));
}

TEST(OwnFiles, SecondRunOnTheSameMapIsRefusedAtOnce) {
    RunFixture first;
    first.picture(picture());
    auto held = first.files.lock(first.dir.file("isle.DAT"));  // as a run in progress holds it
    ASSERT_TRUE(held);
    RunFixture second;
    second.host.folderpath = first.host.folderpath;
    second.host.filename = "isle.BMP";
    first.dir.write("isle.BMP", picture());
    EXPECT_EQ(second.makemap(), RunOutcome::refused);
    EXPECT_EQ(second.host.messages,
              (std::vector<Shown>{{first.dir.file("isle") +
                                       " is being converted by another run.  Conversion aborted.",
                                   "Error!"}}));
    EXPECT_FALSE(fs::exists(first.dir.file("isle.mp")));
}

TEST(OwnFiles, PictureThatIsNotARegularFileIsRefusedWithoutWaiting) {
    for (const char* kind : {"FIFO", "device", "folder"}) {
        SCOPED_TRACE(kind);
        RunFixture f;
        const std::string path = f.dir.file("isle.bmp");
        if (std::string{kind} == "FIFO") ::mkfifo(path.c_str(), 0600);
        if (std::string{kind} == "device") fs::create_symlink("/dev/zero", path);
        if (std::string{kind} == "folder") fs::create_directory(path);
        f.host.filename = "isle.bmp";
        EXPECT_EQ(f.makemap(), RunOutcome::refused);
        EXPECT_EQ(f.host.messages,
                  (std::vector<Shown>{
                      {path + " is not a regular file.  Conversion aborted.", "Error!"}}));
        EXPECT_EQ(f.dir.names(), std::vector<std::string>{"isle.bmp"});
    }
}

TEST(OwnFiles, ReplacedMapKeepsItsPermissionsAndLinksAreReplacedNotFollowed) {
    RunFixture f;
    f.picture(picture());
    f.dir.write("isle.mp", "old");
    ::chmod(f.dir.file("isle.mp").c_str(), 0604);
    ASSERT_EQ(f.makemap(), RunOutcome::done);
    EXPECT_EQ(fs::status(f.dir.file("isle.mp")).permissions(), fs::perms{0604});

    f.dir.write("elsewhere.mp", "not to be written");
    fs::remove(f.dir.file("isle.mp"));
    fs::create_symlink(f.dir.file("elsewhere.mp"), f.dir.file("isle.mp"));
    ASSERT_EQ(f.makemap(), RunOutcome::done);
    EXPECT_FALSE(fs::is_symlink(f.dir.file("isle.mp")));
    EXPECT_EQ(f.dir.read("isle.mp").size(), 98u + 6 * 1200);
    EXPECT_EQ(f.dir.read("elsewhere.mp"), "not to be written");
}

TEST(OwnFiles, StaleTemporaryMapsAreRemovedByTheNextRun) {
    RunFixture f;
    f.picture(picture());
    f.dir.write("isle.mp.tmp-Ab12Cd", "killed run");
    f.dir.write("other.mp.tmp-Ab12Cd", "not this map's");
    ASSERT_EQ(f.makemap(), RunOutcome::done);
    EXPECT_EQ(f.dir.names(),
              (std::vector<std::string>{"isle.bmp", "isle.mp", "other.mp.tmp-Ab12Cd"}));
}

// Without nameless files (vfat, exFAT) the map is written under a temporary name, which
// never outlives the run, whatever becomes of it.
TEST(OwnFiles, FoldersWithoutNamelessFilesWorkTheSame) {
    for (const bool fails : {false, true}) {
        RunFixture f;
        f.picture(picture());
        f.files.inject({"tmpfile", f.dir.path().string(), EOPNOTSUPP, 0});
        if (fails) f.files.inject({"write", f.dir.file("isle.mp"), ENOSPC, 100});
        EXPECT_EQ(f.makemap(), fails ? RunOutcome::refused : RunOutcome::done);
        const std::vector<std::string> left = fails
                                                  ? std::vector<std::string>{"isle.bmp"}
                                                  : std::vector<std::string>{"isle.bmp", "isle.mp"};
        EXPECT_EQ(f.dir.names(), left);
    }
}

// A map that another program makes while the run works is the user's: they are asked.
TEST(OwnFiles, MapThatAppearsDuringTheRunIsNotReplacedUnasked) {
    for (const bool ok : {false, true}) {
        RunFixture f;
        f.picture(picture());
        f.host.answers = {ok};
        f.host.onbar = [&](float percent) {
            if (percent == 55) f.dir.write("isle.mp", "theirs");  // the map is being written
        };
        EXPECT_EQ(f.makemap(), ok ? RunOutcome::done : RunOutcome::declined);
        ASSERT_EQ(f.host.questions.size(), 1u);
        EXPECT_EQ(f.host.questions[0].text,
                  f.dir.file("isle") + ".mp already exists.  Overwrite this file?");
        EXPECT_EQ(f.dir.read("isle.mp") == "theirs", !ok);
    }
}

TEST(OwnFiles, PictureThatEndsEarlyIsConvertedAndSaidSo) {
    const std::string whole = picture();
    Bmp rle;
    rle.width = 40;
    rle.height = 30;
    rle.compression = 1;
    rle.standardpalette();
    rle.pixels = std::string{40, 3, 0, 0, 40, 4, 0, 0, 40, 5};  // three rows, no end mark
    Bmp rleended = rle;
    rleended.pixels += std::string{0, 1};
    struct Case {
        const char* what;
        std::string bytes;
        bool early;
    };
    const Case cases[] = {
        {"whole picture", whole, false},
        {"rows cut short", whole.substr(0, whole.size() - 500), true},
        {"run-length data without its end", rle.bytes(), true},
        {"run-length data with its end mark", rleended.bytes(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunFixture f;
        f.picture(c.bytes);
        EXPECT_EQ(f.makemap(), RunOutcome::done);
        const std::vector<std::string> expected =
            c.early ? std::vector<std::string>{std::string{kEndsEarly}}
                    : std::vector<std::string>{};
        EXPECT_EQ(f.host.notices, expected);
    }
}

}  // namespace
}  // namespace quendral

// What a run promises about the files around the picture where POSIX things are at hand:
// links, FIFOs and devices where its files should be, and permission bits.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "mapbuild/own_files.h"
#include "mapbuild/run.h"
#include "support/run_fixture.h"

namespace quendral {
namespace {

namespace fs = std::filesystem;
using testing::RunFixture;

TEST(OwnFiles, GridFileThatIsALinkOrSpecialFileIsRefusedAndLeftAlone) {
    struct Case {
        const char* what;
        std::function<void(const testing::TemporaryDirectory&)> make;
    };
    const Case cases[] = {
        {"symbolic link to the user's notes",
         [](auto& d) { fs::create_symlink(d.file("notes.txt"), d.file("isle.DAT")); }},
        {"hard link to the user's notes",
         [](auto& d) { fs::create_hard_link(d.file("notes.txt"), d.file("isle.DAT")); }},
        {"dangling link", [](auto& d) { fs::create_symlink(d.file("gone"), d.file("isle.DAT")); }},
        {"link to the picture",
         [](auto& d) { fs::create_symlink(d.file("isle.bmp"), d.file("isle.DAT")); }},
        {"link to the map",
         [](auto& d) { fs::create_symlink(d.file("isle.mp"), d.file("isle.DAT")); }},
        {"link to a full disk",
         [](auto& d) { fs::create_symlink("/dev/full", d.file("isle.DAT")); }},
        {"FIFO", [](auto& d) { ::mkfifo(d.file("isle.DAT").c_str(), 0600); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::expectGridLeftAlone(c.make, true);
    }
}

TEST(OwnFiles, PictureThatIsAFifoOrDeviceIsRefusedWithoutWaiting) {
    testing::expectPictureRefused([](const std::string& path) { ::mkfifo(path.c_str(), 0600); });
    testing::expectPictureRefused(
        [](const std::string& path) { fs::create_symlink("/dev/zero", path); });
}

TEST(OwnFiles, ReplacedMapKeepsItsPermissionsAndLinksAreReplacedNotFollowed) {
    RunFixture f;
    f.picture(testing::ownFilesPicture());
    f.directory.write("isle.mp", "old");
    ::chmod(f.directory.file("isle.mp").c_str(), 0604);
    ASSERT_EQ(f.makemap(), RunResult::done);
    EXPECT_EQ(fs::status(f.directory.file("isle.mp")).permissions(), fs::perms{0604});

    f.directory.write("elsewhere.mp", "not to be written");
    fs::remove(f.directory.file("isle.mp"));
    fs::create_symlink(f.directory.file("elsewhere.mp"), f.directory.file("isle.mp"));
    ASSERT_EQ(f.makemap(), RunResult::done);
    EXPECT_FALSE(fs::is_symlink(f.directory.file("isle.mp")));
    EXPECT_EQ(f.directory.read("isle.mp").size(), 98u + 6 * 1200);
    EXPECT_EQ(f.directory.read("elsewhere.mp"), "not to be written");
}

// The window asks before it replaces a link in the map's place, as it asks about a map: one that
// leads nowhere, one to a device, one to an empty file. An empty file of its own is replaced
// unasked.
TEST(OwnFiles, ALinkInTheMapsPlaceIsAskedAboutAsAMap) {
    struct Case {
        std::string name;
        std::function<void(testing::TemporaryDirectory&)> make;
        bool asked;
    };
    const Case cases[] = {
        {"a link to nowhere",
         [](auto& d) { fs::create_symlink(d.file("nowhere.mp"), d.file("isle.mp")); }, true},
        {"a link that loops", [](auto& d) { fs::create_symlink("isle.mp", d.file("isle.mp")); },
         true},
        {"a link to /dev/null", [](auto& d) { fs::create_symlink("/dev/null", d.file("isle.mp")); },
         true},
        {"a link to an empty file",
         [](auto& d) {
             d.write("empty.mp", "");
             fs::create_symlink(d.file("empty.mp"), d.file("isle.mp"));
         },
         true},
        {"an empty file", [](auto& d) { d.write("isle.mp", ""); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunFixture f;
        f.picture(testing::ownFilesPicture());
        c.make(f.directory);
        f.host.answers = {false};
        const RunResult result = f.makemap();
        EXPECT_EQ(f.host.questions.size(), c.asked ? 1u : 0u);
        EXPECT_EQ(result, c.asked ? RunResult::declined : RunResult::done);
        EXPECT_EQ(fs::is_symlink(f.directory.file("isle.mp")), c.asked);
    }
}

// A link in the map's place, even to the user's own scenario map, is replaced but never read,
// and so is a special file: a link planted in a shared folder would otherwise carry a private
// map's settings and the marks of all its tiles into a map others may read.
TEST(OwnFiles, AReplacedMapThatIsALinkOrSpecialFileGivesNoSettings) {
    struct Case {
        const char* what;
        std::function<void(testing::TemporaryDirectory&)> make;
        std::string why;
    };
    const std::string link = ", which is a link; links are not followed";
    const Case cases[] = {
        {"a link to the user's own scenario map",
         [](auto& d) {
             d.write("campaign.mp", testing::ownFilesScenarioMap());
             fs::create_symlink("campaign.mp", d.file("isle.mp"));
         },
         link},
        {"a link that loops", [](auto& d) { fs::create_symlink("isle.mp", d.file("isle.mp")); },
         link},
        {"a link to nowhere",
         [](auto& d) { fs::create_symlink(d.file("nowhere.mp"), d.file("isle.mp")); }, link},
        {"a FIFO", [](auto& d) { ::mkfifo(d.file("isle.mp").c_str(), 0600); },
         ", which is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::expectNothingKept([&](RunFixture& f) { c.make(f.directory); }, c.why);
    }
}

// Another user's scenario map in the map's place (as root, any user's file but root's own).
TEST(OwnFiles, AReplacedMapOfAnotherUsersGivesNoSettings) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
    testing::expectNothingKept(
        [](RunFixture& f) {
            f.directory.write("isle.mp", testing::ownFilesScenarioMap());
            ASSERT_EQ(::chown(f.directory.file("isle.mp").c_str(), 65534, 65534), 0);
        },
        ", which belongs to another user");
}

// The picture's folder renamed away while the run works, and a link to another folder put in
// its place: the run goes on in the folder it began in. The map replaces the old one there,
// the grid file is made and deleted there, and the other folder is never touched.
TEST(OwnFiles, AFolderSwappedForALinkMidRunKeepsTheRunInTheFolderItBeganIn) {
    struct Moment {
        const char* what;
        float percent;  // the swap comes with the first bar drawn at or past it
    };
    const Moment moments[] = {
        {"after the picture is opened, before the grid", 2},
        {"while the grid is written", 20},
        {"between the grid and the map", 51},
        {"while the map is written, before it is put in place", 95},
    };
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.what);
        testing::TemporaryDirectory root;
        const fs::path pictures = root.path() / "pictures";
        const fs::path moved = root.path() / "moved";
        const fs::path other = root.path() / "other";
        fs::create_directory(pictures);
        fs::create_directory(other);
        const std::string picture = testing::ownFilesPicture();
        root.write("pictures/isle.bmp", picture);
        root.write("pictures/isle.mp", "the old map");
        root.write("other/isle.mp", "another folder's map");
        root.write("other/notes.txt", "the user's notes");
        const auto otherBefore = testing::snapshot(other);

        testing::RecordingHost host;
        bool swapped = false;
        host.onBar = [&](float percent) {
            if (swapped || percent < moment.percent) return;
            swapped = true;
            EXPECT_TRUE(root.read("pictures/isle.mp") == "the old map") << "swapped too late";
            fs::rename(pictures, moved);
            fs::create_directory_symlink(other, pictures);
        };
        const RunOutcome outcome = makemap(host, root.file("pictures/isle.bmp"), RunOptions{});
        ASSERT_TRUE(swapped);
        ASSERT_EQ(outcome.result, RunResult::done)
            << (outcome.refusal ? outcome.refusal->text : "");
        EXPECT_EQ(testing::snapshot(other), otherBefore);
        const auto kept = testing::snapshot(moved);
        EXPECT_EQ(kept.size(), 2u) << "only the picture and its map, no grid or temporary file";
        EXPECT_EQ(kept.count("isle.bmp"), 1u);
        ASSERT_EQ(kept.count("isle.mp"), 1u);
        EXPECT_EQ(kept.at("isle.mp").size(), 98u + 6 * 1200) << "the new map";
        EXPECT_EQ(outcome.mapPath, root.file("pictures/isle.mp")) << "named as the user gave it";
    }
}

}  // namespace
}  // namespace quendral

// quendral-convert as a careful user, and an attacker, would try it where POSIX things are
// at hand: names of any bytes, special files, lost output, a read-only folder, a folder shared
// with another user and a system without /proc.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "cli/safety.h"
#include "cli/shell_run.h"
#include "support/convert_program.h"
#include "support/map_builder.h"
#include "support/temp_dir.h"

namespace quendral {
namespace {

namespace fs = std::filesystem;
using testing::convert;
using testing::mapOf;
using testing::safetyPicture;
using testing::TemporaryDirectory;
using Result = testing::ProgramResult;
using testing::runShell;
using testing::shellWord;

std::string program() {
    return shellWord(QUENDRAL_CONVERT);
}

// A name is the bytes the file system holds: the very file named is converted, even beside
// a file whose name a decoder would confuse it with, and messages show the bytes escaped.
TEST(Safety, NamesAreBytes) {
    TemporaryDirectory directory;
    directory.write("caf\xe9.bmp", safetyPicture(1, 40, 30));
    directory.write("caf\xef\xbf\xbd.bmp",
                    safetyPicture(2, 40, 30));  // U+FFFD, what decoding gives
    // dash, the shell the tests use, takes bytes from printf's octal escapes
    Result r = convert(directory, "-q \"$(printf 'caf\\351.bmp')\"");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Done!  caf\\xe9.mp has been created.\n");
    EXPECT_TRUE(directory.read("caf\xe9.mp") == mapOf(safetyPicture(1, 40, 30)));
    EXPECT_FALSE(fs::exists(directory.file("caf\xef\xbf\xbd.mp")));

    directory.write("bad\nname\x1b[2J.txt", "x");
    r = convert(directory, "-q \"$(printf 'bad\\nname\\033[2J.txt')\"");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "bad\\nname\\x1b[2J.txt: not a .bmp file; the map is named after the "
              "picture without its .bmp extension.\n");
}

TEST(Safety, SpecialFilesAsPicturesAreRefusedWithoutWaiting) {
    TemporaryDirectory directory;
    ASSERT_EQ(::mkfifo(directory.file("fifo.bmp").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", directory.file("device.bmp"));
    fs::create_directory(directory.file("folder.bmp"));
    directory.write("good.bmp", safetyPicture(3, 40, 30));
    const Result r = convert(directory, "-q fifo.bmp device.bmp folder.bmp good.bmp");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "fifo.bmp: fifo.bmp is not a regular file.  Conversion aborted.\n"
              "device.bmp: device.bmp is not a regular file.  Conversion aborted.\n"
              "folder.bmp: folder.bmp is not a regular file.  Conversion aborted.\n"
              "good.bmp: warning: one landmass only\n");
    EXPECT_EQ(r.out, "Done!  good.mp has been created.\n");
}

// A special file named as a map is told for what it is, never waited on; looking at it
// converts nothing, so nothing is said to be aborted.
TEST(Safety, SpecialFilesAsMapsAreToldWithoutWaiting) {
    TemporaryDirectory directory;
    ASSERT_EQ(::mkfifo(directory.file("fifo.mp").c_str(), 0600), 0);
    fs::create_directory(directory.file("folder.mp"));
    for (const char* look : {"--report", "--preview"}) {
        const Result r = convert(directory, std::string{"-q "} + look + " fifo.mp folder.mp");
        EXPECT_EQ(r.status, 1) << look;
        EXPECT_EQ(r.err,
                  "fifo.mp: fifo.mp is not a regular file.\n"
                  "folder.mp: folder.mp is not a regular file.\n")
            << look;
        EXPECT_EQ(r.out, "") << look;
    }
    EXPECT_EQ(directory.names(), (std::vector<std::string>{"fifo.mp", "folder.mp"}));
}

TEST(Safety, LostStandardOutputIsAFailure) {
    TemporaryDirectory directory;
    directory.write("isle.bmp", safetyPicture(4, 40, 30));
    const std::string command = "cd '" + directory.folder() +
                                "' && '" QUENDRAL_CONVERT "' -q isle.bmp > /dev/full 2> /dev/null";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 1);
}

// A folder the user may not write to, tried as an ordinary user even when the tests run as
// root: the program and the picture are copied where that user can reach them.
TEST(Safety, ReadOnlyFolderIsOneClearLine) {
    TemporaryDirectory place;
    fs::permissions(place.path(), fs::perms{0755});
    const std::string program = place.file("quendral-convert");
    fs::copy_file(QUENDRAL_CONVERT, program);
    fs::create_directory(place.file("maps"));
    place.write("maps/isle.bmp", safetyPicture(8, 40, 30));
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

// The users of the tests that act as two, and their group.
constexpr unsigned kVictim = 61001;
constexpr unsigned kAttacker = 61002;
constexpr unsigned kGroup = 61000;

// What runs a shell command as the victim, in the group.
std::string asVictim() {
    return "setpriv --reuid=" + std::to_string(kVictim) + " --regid=" + std::to_string(kGroup) +
           " --clear-groups ";
}

// Two users share a folder, sticky as shared folders are, for everyone or for a group. The
// other made an empty isle.DAT there before the victim's run, writable by all, to write his
// own grid into it while the victim converts, or to read the victim's private picture's grid
// from it. Whoever runs, the file is not theirs: it is refused and left as it is.
TEST(Safety, AnotherUsersGridFileIsRefusedAndLeftAlone) {
    if (::geteuid() != 0) GTEST_SKIP() << "acting as two users needs root";
    struct Case {
        const char* what;
        mode_t folder;
        bool victimIsRoot;
    };
    const Case cases[] = {
        {"sticky folder for everyone", 01777, false},
        {"sticky folder for a group", 01770, false},
        {"sticky folder for everyone, root converting", 01777, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TemporaryDirectory place;
        fs::permissions(place.path(), fs::perms{0755});
        const std::string copy = place.file("quendral-convert");
        fs::copy_file(QUENDRAL_CONVERT, copy);
        const std::string shared = place.file("shared");
        fs::create_directory(shared);
        ASSERT_EQ(::chown(shared.c_str(), 0, kGroup), 0);
        ASSERT_EQ(::chmod(shared.c_str(), c.folder), 0);
        place.write("shared/isle.bmp", safetyPicture(12, 40, 30));
        ASSERT_EQ(::chown(place.file("shared/isle.bmp").c_str(), kVictim, kGroup), 0);
        ASSERT_EQ(::chmod(place.file("shared/isle.bmp").c_str(), 0600), 0);
        place.write("shared/isle.DAT", "");
        ASSERT_EQ(::chown(place.file("shared/isle.DAT").c_str(), kAttacker, kGroup), 0);
        ASSERT_EQ(::chmod(place.file("shared/isle.DAT").c_str(), 0666), 0);

        std::string command = "cd " + shellWord(shared) + " && ";
        if (!c.victimIsRoot) {
            command += asVictim();
        }
        const auto r = runShell(command + shellWord(copy) + " -q isle.bmp");
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.output,
                  "isle.bmp: isle.DAT is not a grid file of this tool and was left as it is.  "
                  "Move or rename it, then convert again.\n");
        struct stat grid {};
        ASSERT_EQ(::lstat(place.file("shared/isle.DAT").c_str(), &grid), 0);
        EXPECT_EQ(grid.st_uid, kAttacker);
        EXPECT_EQ(grid.st_size, 0);
        EXPECT_FALSE(fs::exists(place.file("shared/isle.mp")));
    }
}

// The scenario map a link in the tests below leads to: round, seeded, two start positions.
std::string campaignMap() {
    testing::MapBuilder campaign;
    campaign.width = 40;
    campaign.height = 30;
    campaign.shape = 0;
    campaign.seed = 12897;
    campaign.starts = testing::starts({{50, 10}, {61, 11}});
    campaign.rest = std::string("\x08\0\0\0\xF0", 5);
    return campaign.bytes();
}

constexpr std::string_view kLinkNotRead =
    "isle.bmp: settings not kept from the old isle.mp, which is a link; links are not followed\n";

// A link in the map's place counts as a map, whatever it leads to, even round in a loop: kept
// without --force, and with it replaced by the map, never read for its settings. --like reads
// the file named, links included.
TEST(Safety, ALinkInTheMapsPlaceIsReplacedWithForceAndNeverRead) {
    const std::string picture = safetyPicture(16, 40, 30);
    const std::string made = mapOf(picture);
    const std::pair<const char*, const char*> links[] = {
        {"to the user's own scenario map", "campaign.mp"},
        {"round in a loop", "isle.mp"},
        {"to nowhere", "nowhere.mp"},
    };
    for (const auto& [what, target] : links) {
        SCOPED_TRACE(what);
        TemporaryDirectory directory;
        directory.write("isle.bmp", picture);
        directory.write("campaign.mp", campaignMap());
        fs::create_symlink(target, directory.file("isle.mp"));
        Result r = convert(directory, "-q isle.bmp");
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err,
                  "isle.bmp: isle.mp already exists; skipped (use --force to replace it).\n");
        EXPECT_EQ(fs::read_symlink(directory.file("isle.mp")), target);

        r = convert(directory, "-q -f isle.bmp");
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, "Done!  isle.mp has been created.\n");
        EXPECT_EQ(r.err, std::string{kLinkNotRead} + "isle.bmp: warning: one landmass only\n");
        EXPECT_FALSE(fs::is_symlink(directory.file("isle.mp")));
        EXPECT_TRUE(directory.read("isle.mp") == made);
        EXPECT_TRUE(directory.read("campaign.mp") == campaignMap());
    }
    TemporaryDirectory directory;
    directory.write("isle.bmp", picture);
    directory.write("campaign.mp", campaignMap());
    fs::create_symlink("campaign.mp", directory.file("like.mp"));
    const Result r = convert(directory, "-q --like like.mp isle.bmp");
    EXPECT_EQ(r.status, 0);
    const std::string taken =
        "isle.bmp: taken from like.mp: 2 start positions, resource seed 12897, round world\n";
    EXPECT_EQ(r.err.substr(0, taken.size()), taken);
}

// In a folder shared by a group, another user plants in the map's place a link to the
// victim's private scenario map, which he cannot read himself, or a map of his own. The
// victim's run replaces it and carries nothing of either into the map the group may read.
TEST(Safety, AMapPlantedInAGroupFolderGivesNoSettings) {
    if (::geteuid() != 0) GTEST_SKIP() << "acting as two users needs root";
    struct Case {
        const char* what;
        bool link;
        std::string why;
    };
    const Case cases[] = {
        {"a link to the victim's private map", true, std::string{kLinkNotRead}},
        {"the other user's own map", false,
         "isle.bmp: settings not kept from the old isle.mp, which belongs to another user\n"},
    };
    const std::string picture = safetyPicture(17, 40, 30);
    const std::string made = mapOf(picture);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TemporaryDirectory place;
        fs::permissions(place.path(), fs::perms{0755});
        const std::string copy = place.file("quendral-convert");
        fs::copy_file(QUENDRAL_CONVERT, copy);
        fs::create_directory(place.file("private"));
        place.write("private/campaign.mp", campaignMap());
        ASSERT_EQ(::chown(place.file("private/campaign.mp").c_str(), kVictim, kVictim), 0);
        ASSERT_EQ(::chmod(place.file("private/campaign.mp").c_str(), 0600), 0);
        ASSERT_EQ(::chown(place.file("private").c_str(), kVictim, kVictim), 0);
        ASSERT_EQ(::chmod(place.file("private").c_str(), 0700), 0);
        const std::string shared = place.file("shared");
        fs::create_directory(shared);
        ASSERT_EQ(::chown(shared.c_str(), 0, kGroup), 0);
        ASSERT_EQ(::chmod(shared.c_str(), 02770), 0);
        place.write("shared/isle.bmp", picture);
        ASSERT_EQ(::chown(place.file("shared/isle.bmp").c_str(), kVictim, kGroup), 0);
        const std::string planted = place.file("shared/isle.mp");
        if (c.link) {
            fs::create_symlink(place.file("private/campaign.mp"), planted);
        } else {
            place.write("shared/isle.mp", campaignMap());
            ASSERT_EQ(::chmod(planted.c_str(), 0664), 0);
        }
        ASSERT_EQ(::lchown(planted.c_str(), kAttacker, kGroup), 0);

        const auto r = runShell("cd " + shellWord(shared) + " && " + asVictim() + shellWord(copy) +
                                " -q -f isle.bmp");
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.output, c.why +
                                "isle.bmp: warning: one landmass only\n"
                                "Done!  isle.mp has been created.\n");
        struct stat map {};
        ASSERT_EQ(::lstat(planted.c_str(), &map), 0);
        EXPECT_TRUE(S_ISREG(map.st_mode));
        EXPECT_EQ(map.st_uid, kVictim);
        EXPECT_TRUE(place.read("shared/isle.mp") == made) << "nothing of the old map is kept";
        EXPECT_TRUE(place.read("private/campaign.mp") == campaignMap());
    }
}

// Without /proc (a chroot, a sandbox) nameless files cannot be named: maps are written, and
// replaced, under a temporary name instead.
TEST(Safety, MapsAreWrittenWithoutProc) {
    TemporaryDirectory directory;
    directory.write("isle.bmp", safetyPicture(13, 40, 30));
    const std::string in = "cd " + shellWord(directory.folder()) + " && " + program();
    if (testing::withoutProc("true").empty())
        GTEST_SKIP() << "needs root, mount namespaces and no sanitizer";
    for (const char* arguments : {" -q isle.bmp", " -q -f isle.bmp"}) {
        const auto r = runShell(testing::withoutProc(in + arguments));
        EXPECT_EQ(r.status, 0) << arguments;
        EXPECT_EQ(r.output,
                  "isle.bmp: warning: one landmass only\nDone!  isle.mp has been created.\n")
            << arguments;
    }
    EXPECT_EQ(directory.names(), (std::vector<std::string>{"isle.bmp", "isle.mp"}));
    EXPECT_TRUE(directory.read("isle.mp") == mapOf(safetyPicture(13, 40, 30)));
}

// The temporary name of a file adds to its name: a name as long as names may be still
// converts, and converts again, and its map goes back to a picture.
TEST(Safety, NamesAsLongAsNamesMayBeAreWrittenAgain) {
    TemporaryDirectory directory;
    const std::string base(250, 'n');
    directory.write(base + ".bmp", safetyPicture(14, 40, 30));
    for (const std::string& arguments :
         {"-q " + base + ".bmp", "-q -f " + base + ".bmp", "--to-picture -f " + base + ".mp"}) {
        const Result r = convert(directory, arguments);
        EXPECT_EQ(r.status, 0) << arguments.substr(0, 20) << ": " << r.err;
    }
    EXPECT_EQ(directory.names(), (std::vector<std::string>{base + ".bmp", base + ".mp"}));
}

// A warning that cannot be written, on a full or closed standard error, fails the run as a
// lost standard output does; and a closed standard error is no way into the run's files.
TEST(Safety, LostWarningsAreAFailure) {
    TemporaryDirectory directory;
    directory.write("isle.bmp", safetyPicture(15, 40, 30));
    const Result told = convert(directory, "-q --colours isle.bmp");
    ASSERT_EQ(told.status, 0);
    ASSERT_FALSE(told.err.empty()) << "--colours always says what it counted";
    const std::string map = directory.read("isle.mp");
    for (const char* lost : {"2> /dev/full", "2>&-"}) {
        fs::remove(directory.file("isle.mp"));
        const std::string command = "cd " + shellWord(directory.folder()) + " && " + program() +
                                    " -q --colours isle.bmp > /dev/null " + lost;
        const int raw = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(raw)) << lost;
        EXPECT_EQ(WEXITSTATUS(raw), 1) << lost;
        EXPECT_TRUE(directory.read("isle.mp") == map) << lost;
    }
}

}  // namespace
}  // namespace quendral

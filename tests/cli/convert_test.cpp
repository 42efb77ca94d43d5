// Runs the quendral-convert program itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "support/bmp_builder.h"
#include "support/convert_program.h"
#include "support/temp_dir.h"

namespace quendral {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryDirectory;

using testing::convert;
using Result = testing::ProgramResult;

// The value (x + y) % 23 runs from 0 to 22, so each picture also holds 22, one past the last
// terrain index 21.
std::string smallPicture(int width = 100, int height = 50) {
    return testing::patternPicture(width, height, [](int x, int y) { return (x + y) % 23; });
}

TEST(Convert, TurnsAPictureIntoItsMapBesideIt) {
    TemporaryDirectory directory;
    // The picture sits in a subfolder, so the map must appear beside it there and the message must
    // show the same path.
    fs::create_directory(directory.file("maps"));
    directory.write("maps/isle.bmp", smallPicture());
    // Without -q, the run still prints only the done line, and standard error stays empty.
    const Result r = convert(directory, "--force maps/isle.bmp");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Done!  maps/isle.mp has been created.\n");
    EXPECT_EQ(r.err, "");

    const int terrain[] = {10, 9,   3,   1,   10, 137, 6,   4,   5,   8,   2,
                           0,  130, 136, 129, 7,  131, 134, 132, 133, 128, 135};
    // The expected map is these 14 header bytes and 84 bytes of 0xFF, 98 in all, followed by 6
    // bytes per tile.
    std::string expected =
        std::string("\xC8\x00\x32\x00\x88\x13\x01\x00\x01\x00\x32\x00\x0D\x00", 14) +
        std::string(84, '\xFF');
    // Tiles follow row by row from y 0, and each row runs from x 0 to 99, giving 5000 tiles and
    // 30098 bytes in all.
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 100; ++x) {
            const int v = (x + y) % 23;
            // A tile is its terrain byte, four zero bytes and 0xF0. For x 3, y 1 the value 4 gives
            // terrain[4], which is 10; for x 20, y 2 the value 22 is past 21 and also gives 10.
            expected +=
                std::string{static_cast<char>(v > 21 ? 10 : terrain[v]), 0, 0, 0, 0, '\xF0'};
        }
    }
    EXPECT_EQ(directory.read("maps/isle.mp"), expected);
    // No grid file is left beside the picture once the map is made.
    EXPECT_FALSE(fs::exists(directory.file("maps/isle.DAT")));
}

TEST(Convert, ExistingMapIsReplacedOnlyWithForce) {
    TemporaryDirectory directory;
    directory.write("isle.bmp", smallPicture());
    directory.write("isle.mp", "mine");
    // Without --force, an existing map ends the run with status 1 and a message, and the old map's
    // bytes stay.
    Result r = convert(directory, "isle.bmp");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "isle.bmp: isle.mp already exists; skipped (use --force to replace it).\n");
    EXPECT_EQ(directory.read("isle.mp"), "mine");
    EXPECT_EQ(directory.names(), (std::vector<std::string>{"isle.bmp", "isle.mp"}));

    r = convert(directory, "-f isle.bmp");
    EXPECT_EQ(r.status, 0);
    // With -f, the old four bytes are replaced by a full map of 98 + 6 × 5000 bytes.
    EXPECT_EQ(directory.read("isle.mp").size(), 98u + 6 * 5000);
}

TEST(Convert, EachRefusalIsOneLineAndTheOthersStillConvert) {
    TemporaryDirectory directory;
    directory.write("good.bmp", smallPicture());
    directory.write("wide.bmp", smallPicture(600, 20));
    directory.write("notes.txt", "hello");
    // A width of 600 is over the 500 limit, and a non-.bmp name and a missing file are each
    // refused. The good picture still converts, yet the run ends with status 1, with one error
    // line per refusal in the order named.
    const Result r = convert(directory, "-q wide.bmp good.bmp notes.txt missing.bmp");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "Done!  good.mp has been created.\n");
    EXPECT_EQ(r.err,
              "wide.bmp: BMP width is greater than 500.  Conversion aborted.\n"
              "notes.txt: not a .bmp file; the map is named after the picture without its .bmp "
              "extension.\n"
              "missing.bmp: Could not open missing.bmp: No such file or directory.\n");
    EXPECT_EQ(directory.names(),
              (std::vector<std::string>{"good.bmp", "good.mp", "notes.txt", "wide.bmp"}));
}

// Names in any script: each map is named after its picture, and the messages show the names
// as they are, in UTF-8.
TEST(Convert, NamesInAnyScriptAreKept) {
    TemporaryDirectory directory;
    const std::string isle = "\u00cdsland-\u5cf6";        // Ísland-島
    const std::string wide = "\u041a\u0440\u0438\u0442";  // Крит
    directory.write(isle + ".bmp", smallPicture());
    directory.write(wide + ".bmp", smallPicture(600, 20));
    // Each name is quoted inside the one command string; the third names no file in the directory.
    const Result r = convert(directory, "-q '" + isle + ".bmp' '" + wide + ".bmp' '\u03a7.bmp'");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "Done!  " + isle + ".mp has been created.\n");
    EXPECT_EQ(r.err, wide +
                         ".bmp: BMP width is greater than 500.  Conversion aborted.\n"
                         "\u03a7.bmp: Could not open \u03a7.bmp: No such file or directory.\n");
    EXPECT_EQ(directory.names(),
              (std::vector<std::string>{isle + ".bmp", isle + ".mp", wide + ".bmp"}));
    // The map has its full size, so a name outside ASCII changes nothing in its content.
    EXPECT_EQ(directory.read(isle + ".mp").size(), 98u + 6 * 5000);
}

// A picture the user may only read is read, and stays as it was.
TEST(Convert, ReadOnlyPictureIsConverted) {
    TemporaryDirectory directory;
    directory.write("isle.bmp", smallPicture());
    const fs::path picture = testing::pathOf(directory.file("isle.bmp"));
    // Removing every write bit leaves the picture only readable; the conversion must still succeed
    // without changing it.
    fs::permissions(picture,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const Result r = convert(directory, "-q isle.bmp");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(directory.read("isle.mp").size(), 98u + 6 * 5000);
    EXPECT_EQ(directory.read("isle.bmp"), smallPicture());
    // The conversion leaves the write bit off, as it found it.
    EXPECT_EQ(fs::status(picture).permissions() & fs::perms::owner_write, fs::perms::none);
    // Windows deletes no read-only file, nor the folder that holds one.
    fs::permissions(picture, fs::perms::owner_write, fs::perm_options::add);
}

TEST(Convert, UsageErrorsHelpAndVersion) {
    TemporaryDirectory directory;
    EXPECT_EQ(convert(directory, "").status, 2);
    EXPECT_EQ(convert(directory, "--no-such-option x.bmp").status, 2);
    const Result helpAll = convert(directory, "--help-all");
    // --help-all is not an option, so it is refused as unknown with a pointer to --help, and the
    // help text must not mention it.
    EXPECT_EQ(helpAll.status, 2);
    EXPECT_EQ(helpAll.err,
              "quendral-convert: unknown option '--help-all'.\n"
              "Try 'quendral-convert --help'.\n");
    const Result help = convert(directory, "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--force"), std::string::npos);
    EXPECT_EQ(help.out.find("--help-all"), std::string::npos);
    std::istringstream lines(help.out);
    for (std::string line; std::getline(lines, line);)
        EXPECT_LE(line.size(), 80u) << line;
    const Result version = convert(directory, "--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "quendral-convert " QUENDRAL_EXPECTED_VERSION "\n");
}

// -p and --preview take a style only joined with "="; given apart, it is a usage error that
// shows the joined form, whichever way it was given, and nothing is written.
TEST(Convert, AStyleGivenApartIsAUsageErrorNamingTheJoinedForm) {
    TemporaryDirectory directory;
    directory.write("isle.bmp", smallPicture());
    // Each case gives the style apart: short -p, -p with "=", bundled -qp or -fp=, and -p after
    // the picture; all are refused.
    const std::pair<std::string, std::string> cases[] = {
        {"--preview flat isle.bmp", "flat"}, {"--preview game isle.bmp", "game"},
        {"-p flat isle.bmp", "flat"},        {"-p=flat isle.bmp", "flat"},
        {"-qp game isle.bmp", "game"},       {"isle.bmp -p=game", "game"},
        {"-fp=flat isle.bmp", "flat"},
    };
    for (const auto& [arguments, style] : cases) {
        const Result r = convert(directory, "-q " + arguments);
        EXPECT_EQ(r.status, 2) << arguments;
        EXPECT_EQ(r.out, "") << arguments;
        // The message always names the long form --preview=, even when -p was used.
        EXPECT_EQ(r.err, "quendral-convert: to choose a style, join it: --preview=" + style +
                             "\nTry 'quendral-convert --help'.\n")
            << arguments;
    }
    // After every refused run, only the picture remains.
    EXPECT_EQ(directory.names(), std::vector<std::string>{"isle.bmp"});
}

}  // namespace
}  // namespace quendral

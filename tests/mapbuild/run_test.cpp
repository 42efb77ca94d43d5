/*
 * Runs whole conversions through RunFixture, then checks what the run leaves behind: the RunResult
 * that makemap returns, the messages, window events and bar values the recording host logged, the
 * files in the fixture's directory, and the bytes of the map. Pictures are built in memory as
 * BMPs, and the fixture's draws list supplies the random numbers a 24-bit picture takes. The last
 * two tests call advanceprogress directly and compare it with the rule of one step at a time.
 */
#include "mapbuild/run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "mapbuild/progress.h"
#include "support/bmp_builder.h"
#include "support/grid_reader.h"
#include "support/run_fixture.h"

namespace quendral {
namespace {

using testing::Bmp;
using testing::makeGrid;
using testing::RunFixture;
using testing::Shown;
using testing::storedRows;

// Builds a width x height BMP with the standard palette and a checkerboard of values 0 and 1, (x +
// y) % 2, stored in rows of the given depth. At the default 8 bits, a 100 x 50 picture gives 5000
// pixels.
Bmp picture(int width, int height, int bits = 8) {
    Bmp bmp;
    bmp.width = width;
    bmp.height = height;
    bmp.bits = static_cast<std::int16_t>(bits);
    bmp.standardPalette();
    bmp.pixels =
        storedRows(bits, width, makeGrid(width, height, [](int x, int y) { return (x + y) % 2; }));
    return bmp;
}

// With no file chosen, makemap returns notStarted after its single message. No bar value is
// recorded, so this check happens before any progress is drawn.
TEST(Run, NothingSelectedIsRefusedBeforeTheProgressWindow) {
    RunFixture f;
    EXPECT_EQ(f.makemap(), RunResult::notStarted);
    EXPECT_EQ(f.host.messages, (std::vector<Shown>{{"You must select a file.", "Error!"}}));
    EXPECT_EQ(f.host.events, std::vector<std::string>{"message"});
    EXPECT_TRUE(f.host.bars.empty());
}

// The folder with and without a trailing "/" must give the same map path. Afterwards only the
// picture and the map are left, with no grid file or preview.
TEST(Run, PathsComeFromTheFolderAndTheName) {
    for (std::string folder : {"", "/"}) {
        RunFixture f;
        f.picture(picture(100, 50).bytes());
        f.folder = f.directory.folder() + folder;
        EXPECT_EQ(f.makemap(), RunResult::done);
        EXPECT_EQ(f.outcome.mapPath, f.directory.file("isle") + ".mp");
        EXPECT_EQ(f.host.phase, "Done!  " + f.directory.file("isle") + ".mp has been created.");
        EXPECT_EQ(f.directory.names(), (std::vector<std::string>{"isle.bmp", "isle.mp"}));
    }
}

TEST(Run, WindowOperationsComeInOrder) {
    RunFixture f;
    f.picture(picture(100, 50).bytes());
    ASSERT_EQ(f.makemap(), RunResult::done);
    // Each phase text is followed by a refresh, and the done text comes after "ok". The window
    // stays visible at the end of a run that succeeds.
    EXPECT_EQ(f.host.events,
              (std::vector<std::string>{
                  "show", "text:Reading BMP file...", "refresh", "text:Creating CivII map file...",
                  "refresh", "ok",
                  "text:Done!  " + f.directory.file("isle") + ".mp has been created.", "refresh"}));
    EXPECT_TRUE(f.host.visible);
}

TEST(Run, ProgressOfA100By50Picture) {
    RunFixture f;
    f.picture(picture(100, 50).bytes());
    ASSERT_EQ(f.makemap(), RunResult::done);
    const std::vector<float>& bars = f.host.bars;
    // The first four values are the stages of reading the header, before any pixel is decoded.
    const std::vector<float> start{1, 2, 3, 4};
    ASSERT_GT(bars.size(), 8u);
    EXPECT_EQ(std::vector<float>(bars.begin(), bars.begin() + 4), start);
    // Decoding draws each whole percent it passes, showing the one before: 4 (as 5 is passed)
    // up to 48 (as 49 is passed); then the writer's 51.
    const auto writer = std::find(bars.begin(), bars.end(), 51.0f);
    ASSERT_NE(writer, bars.end());
    std::vector<float> decoding(bars.begin() + 4, writer);
    std::vector<float> expected;
    // Expects 45 values, 4 through 48, with no gaps or repeats.
    for (int p = 4; p <= 48; ++p)
        expected.push_back(static_cast<float>(p));
    EXPECT_EQ(decoding, expected);
    EXPECT_EQ(bars.back(), 100);
}

// Each tuple holds the compression, the bits per pixel, and whether 50 should be the last value
// before the writer's 51.
TEST(Run, FourBitRunLengthReaches50WhenItsPixelsAreDone) {
    for (auto [compression, bits, fifty] : {std::tuple{2, 4, true}, std::tuple{1, 8, false}}) {
        RunFixture f;
        Bmp bmp = picture(100, 50, bits);
        bmp.compression = compression;
        // Only the end-of-bitmap escape (0, 1) is present, so decoding places no pixel at all.
        bmp.pixels = std::string{0, 1};
        f.picture(bmp.bytes());
        ASSERT_EQ(f.makemap(), RunResult::done);
        const auto writer = std::find(f.host.bars.begin(), f.host.bars.end(), 51.0f);
        // Checking this first guarantees that writer - 1 is a valid element.
        ASSERT_NE(writer, f.host.bars.begin());
        EXPECT_EQ(*(writer - 1) == 50.0f, fifty) << "compression " << compression;
    }
}

// The bar is drawn at most once per whole percent in each phase, so a run draws it about a
// hundred times at most, whatever the size and kind of the picture.
TEST(Run, DrawsTheBarAtMostAHundredTimes) {
    // A 500 x 65 4-bit run-length picture. Each row holds two runs of 0xFA = 250 pixels, nibbles
    // 1,2 and then 3,4, filling the 500 columns, followed by end-of-line (0, 0). The whole picture
    // ends with end-of-bitmap (0, 1).
    auto runLength4 = [] {
        Bmp bmp = picture(500, 65, 4);
        bmp.compression = 2;
        bmp.pixels.clear();
        for (int y = 0; y < 65; ++y)
            bmp.pixels += std::string{'\xFA', '\x12', '\xFA', '\x34', 0, 0};
        bmp.pixels += std::string{0, 1};
        return bmp;
    };
    // A single run of one pixel of value 9, then end-of-bitmap, so every other pixel is left
    // unplaced.
    auto sparse8 = [] {
        Bmp bmp = picture(500, 65);
        bmp.compression = 1;
        bmp.pixels = std::string{1, 9, 0, 1};
        return bmp;
    };
    const struct {
        const char* name;
        Bmp bmp;
        std::size_t draws;  // random numbers a 24-bit picture takes
    } cases[] = {
        {"8-bit 20 x 50", picture(20, 50), 0},
        {"1-bit 500 x 65", picture(500, 65, 1), 0},
        {"4-bit run-length 500 x 65", runLength4(), 0},
        {"8-bit run-length, one pixel", sparse8(), 0},
        {"24-bit 151 x 217", picture(151, 217, 24), 3 * 151 * 217},
    };
    for (const auto& c : cases) {
        RunFixture f;
        f.picture(c.bmp.bytes());
        // Each 24-bit pixel takes three numbers, so the host is given exactly as many as the case
        // needs.
        f.host.draws.assign(c.draws, 0.5);
        ASSERT_EQ(f.makemap(), RunResult::done) << c.name;
        const std::vector<float>& bars = f.host.bars;
        EXPECT_LE(bars.size(), 100u) << c.name;
        // Non-decreasing order means the bar never moves backwards between phases.
        EXPECT_TRUE(std::is_sorted(bars.begin(), bars.end())) << c.name << ": the bar went back";
        EXPECT_EQ(bars.back(), 100) << c.name;
    }
}

// A 600 x 50 picture is refused after header stages 1 and 2, and the window is hidden. Running the
// same fixture again must start from bar value 1, so no progress carries over from the refused
// run.
TEST(Run, RefusalHidesTheWindowAndTheNextRunStartsAfresh) {
    RunFixture f;
    f.picture(picture(600, 50).bytes());
    EXPECT_EQ(f.makemap(), RunResult::refused);
    EXPECT_FALSE(f.host.visible);
    EXPECT_EQ(f.host.bars, (std::vector<float>{1, 2}));
    EXPECT_EQ(f.host.events.back(), "hide");

    f.picture(picture(100, 50).bytes());
    // Clearing the recorded values keeps the second run's values apart from the first run's.
    f.host.bars.clear();
    EXPECT_EQ(f.makemap(), RunResult::done);
    EXPECT_EQ(f.host.bars.front(), 1);
}

// A refused header ends the run with its one message, and no grid file or map, its bar drawn
// as far as the header's reading got.
TEST(Run, RefusedHeaderLeavesNothingAndDrawsTheStagesItPassed) {
    // The 16-bit picture is valid in every other way: no palette and two bytes per pixel, 100 * 50
    // * 2. Only its depth leads to the refusal at stage 3.
    Bmp sixteen = picture(100, 50);
    sixteen.bits = 16;
    sixteen.palette.clear();
    sixteen.pixels.assign(100 * 50 * 2, '\0');
    struct Case {
        const char* what;
        std::string bytes;
        Shown shown;
        std::vector<float> bars;
    };
    // Each case records how many header stages it passed before refusal. "GIF89a" fails at stage
    // 1. A 27 x 37 picture has an area of 999, below 1000, and fails at stage 2 under the title
    // "Error" with no "!". The 16-bit picture fails at stage 3.
    const Case cases[] = {
        {"not a bitmap", "GIF89a", {"Not a valid Bitmap file.", "Error!"}, {1}},
        {"too small an area",
         picture(27, 37).bytes(),
         {"BMP image area is less than 1000.  Conversion aborted", "Error"},
         {1, 2}},
        {"16 bits per pixel",
         sixteen.bytes(),
         {"BMP with 16 bits per pixel is not supported: save the picture as a 256-colour or "
          "24-bit Windows BMP without transparency.  Conversion aborted.",
          "Error!"},
         {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunFixture f;
        f.picture(c.bytes);
        EXPECT_EQ(f.makemap(), RunResult::refused);
        EXPECT_EQ(f.host.messages, std::vector<Shown>{c.shown});
        EXPECT_EQ(f.host.bars, c.bars);
        EXPECT_FALSE(f.host.visible);
        // Only the picture remains: a refused header writes neither a grid file nor a map.
        EXPECT_EQ(f.directory.names(), std::vector<std::string>{"isle.bmp"});
    }
}

// The picture is never written, so the message carries the full path and the system's reason. The
// directory must still be empty afterwards.
TEST(Run, VanishedPictureNamesTheFileAndReason) {
    RunFixture f;
    f.filename = "gone.bmp";
    EXPECT_EQ(f.makemap(), RunResult::refused);
    ASSERT_EQ(f.host.messages.size(), 1u);
    EXPECT_EQ(f.host.messages[0].text,
              "Could not open " + f.directory.file("gone.bmp") + ": No such file or directory.");
    EXPECT_EQ(f.host.messages[0].title, "Error!");
    EXPECT_TRUE(f.directory.names().empty()) << "the picture must not be created";
}

TEST(Run, DeclinedOverwriteThenSecondRunShowsNoTraceOfTheFirst) {
    RunFixture f;
    // First run: a picture full of 5s, declined, so its grid file stays.
    Bmp fives = picture(100, 50);
    fives.pixels = std::string(100 * 50, '\x05');
    f.picture(fives.bytes());
    f.directory.write("isle.mp", "keep me");
    f.host.answers = {false};
    ASSERT_EQ(f.makemap(), RunResult::declined);
    EXPECT_EQ(f.map(), "keep me");
    ASSERT_TRUE(std::filesystem::exists(f.directory.file("isle.DAT")));

    // Second run: run-length data that places only the bottom-left pixel.
    Bmp sparse = picture(100, 50);
    sparse.compression = 1;
    sparse.pixels = std::string{1, 9, 0, 1};
    f.picture(sparse.bytes());
    f.host.answers = {true};
    ASSERT_EQ(f.makemap(), RunResult::done);
    const std::string map = f.map();
    // The map is a 98-byte header followed by 6 bytes per tile, for 100 * 50 = 5000 tiles.
    ASSERT_EQ(map.size(), 98u + 6 * 5000);
    // The bottom-left pixel is the first one in the stored data, and it lands in map row 49. Its
    // tile therefore begins at 98 + 6 * (49 * 100).
    const std::size_t bottomLeft = 98 + 6 * (49 * 100);
    EXPECT_EQ(map[bottomLeft], 8) << "value 9 is terrain byte 8";
    for (std::size_t at = 98; at < map.size(); at += 6) {
        if (at != bottomLeft) {
            // Every unplaced pixel must give 10, not a value left over from the first run's
            // picture of fives.
            ASSERT_EQ(map[at], 10) << "tile at " << at << " kept an old value";
        }
    }
    // The successful run removes the grid file that the declined run left behind.
    EXPECT_EQ(f.directory.names(), (std::vector<std::string>{"isle.bmp", "isle.mp"}));
}

TEST(Run, UnwritableGridFileIsReportedAndNothingIsLeft) {
    RunFixture f;
    f.picture(picture(100, 50).bytes());
    // A directory at the grid path cannot be opened as a file, so the run is refused with the
    // message for a link or special file.
    std::filesystem::create_directory(f.directory.file("isle.DAT"));  // cannot be opened as a file
    EXPECT_EQ(f.makemap(), RunResult::refused);
    ASSERT_EQ(f.host.messages.size(), 1u);
    EXPECT_EQ(f.host.messages[0].text,
              f.directory.file("isle.DAT") +
                  " is a link or a special file, not a grid file of this tool, and was left as "
                  "it is.  Move or rename it, then convert again.");
    EXPECT_FALSE(f.host.visible);
}

// Every kind of file failure names the file, in the words the user needs.
TEST(Run, FileFailuresSayWhatIsWrong) {
    using platform::FileProblem;
    const std::pair<FileProblem, std::string> cases[] = {
        {FileProblem::system, "Could not write f: No space left on device."},
        {FileProblem::notRegular, "f is not a regular file.  Conversion aborted."},
        {FileProblem::linked,
         "f is a link or a special file, not a grid file of this tool, and "
         "was left as it is.  Move or rename it, then convert again."},
        {FileProblem::foreign,
         "f is not a grid file of this tool and was left as it is.  Move "
         "or rename it, then convert again."},
        {FileProblem::busy, "f is being converted by another run.  Conversion aborted."},
        {FileProblem::appeared, "f was made by someone else while this run worked."},
    };
    for (const auto& [problem, text] : cases) {
        // The same failure is given with each problem. The verb and the system reason appear only
        // in the system case, while every other text names the file alone.
        EXPECT_EQ(fileFailureText({"write", "f", "No space left on device", problem}), text);
    }
}

TEST(AdvanceProgress, DrawsOnlyWhenTheWholePercentRisesBelowTheCap) {
    struct Case {
        float from, step, cap;
        std::vector<float> drawn;
    };
    const Case cases[] = {
        {4.0f, 0.009f, 50, {}},     // 4.009: floor 4 is not above 4.0
        {4.996f, 0.009f, 50, {4}},  // passes 5: shows the value held before
        {49.5f, 0.6f, 50, {}},      // reaches the cap
        {98.9f, 0.2f, 100, {98}},  {99.9f, 0.2f, 100, {}},
    };
    for (const Case& c : cases) {
        testing::RecordingHost host;
        Progress progress(host);
        progress.value = c.from;
        progress.step = c.step;
        advanceprogress(progress, c.cap);
        EXPECT_EQ(host.bars, c.drawn) << c.from << " + " << c.step;
        // The value always advances by exactly one step, whether or not anything was drawn.
        EXPECT_EQ(progress.value, c.from + c.step);
    }
}

// Many steps at once draw what the same number of single steps, made by the rule itself,
// would draw, and end at the same value: every step is its own single-precision sum.
TEST(AdvanceProgress, ManyStepsDrawAsSingleSteps) {
    struct Case {
        float from, step, cap;
        std::size_t count;
    };
    const Case cases[] = {
        {4, 46.0f / (500 * 65 + 65), 50, 500 * 65},  // the largest 8-bit picture
        {4, 46.0f / (151 * 217 + 217), 50, 151 * 217},
        {55, 45.0f / 32500, 100, 32500},  // the map's tiles
        {55, 45.0f / 1000, 100, 1000},
        {48.7f, 0.3f, 50, 20},  // runs into the cap
        {3.0f, 1.0f, 50, 5},    // every step reaches a whole number
        {7.25f, 0.0f, 50, 10},  // a step of nothing draws nothing
    };
    for (const Case& c : cases) {
        std::vector<float> expected;
        float value = c.from;
        // The reference rule, one float sum per step: when the next sum's floor rises above the
        // current value and stays below the cap, the floor of the current value is drawn.
        for (std::size_t i = 0; i < c.count; ++i) {
            const float next = value + c.step;
            const float whole = std::floor(next);
            if (whole > value && whole < c.cap) expected.push_back(std::floor(value));
            value = next;
        }
        testing::RecordingHost host;
        Progress progress(host);
        progress.value = c.from;
        progress.step = c.step;
        // The count form takes all c.count steps in one call.
        advanceprogress(progress, c.cap, c.count);
        EXPECT_EQ(host.bars, expected) << c.from << " + " << c.count << " x " << c.step;
        // Exact equality: the batched call must round every step just as single sums do, or the
        // final value would differ.
        EXPECT_EQ(progress.value, value);
    }
}

}  // namespace
}  // namespace quendral

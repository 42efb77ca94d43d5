// quendral-convert as a careful user would try it on every system: two runs at once, runs
// killed part-way and what they leave. safety_posix_test.cpp adds names of any bytes, special
// files, lost output and a read-only folder.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <random>
#include <thread>

#include "cli/safety.h"
#include "support/convert_program.h"
#include "support/temp_dir.h"

namespace quendral {
namespace {

namespace fs = std::filesystem;
using testing::convert;
using testing::finish;
using testing::mapof;
using testing::safetypicture;
using testing::start;
using testing::TempDir;
using Result = testing::ProgramResult;

// Two runs on one map at once, from two pictures whose names differ only in case: the map
// is always one picture's whole, every run that says "Done!" made it, and every other run
// says why it did not. (Where names ignore case, both name the same picture.)
TEST(Safety, TwoRunsOnOneMapNeverMix) {
    const std::string lower = safetypicture(5);
    const std::string upper = safetypicture(11);
    const std::string lowermap = mapof(lower);
    const std::string uppermap = mapof(upper);
    TempDir dir;
    dir.write("t.bmp", lower);
    dir.write("t.BMP", upper);
    std::vector<std::string> names = dir.names();  // one name where names ignore case
    names.push_back("t.mp");
    int refusals = 0;
    for (int round = 0; round < 40; ++round) {
        testing::Started a = start(dir, "-q -f t.bmp", "a");
        testing::Started b = start(dir, "-q -f t.BMP", "b");
        const Result ra = finish(dir, a, "a");
        const Result rb = finish(dir, b, "b");
        const std::string map = dir.read("t.mp");
        ASSERT_TRUE(map == lowermap || map == uppermap) << "round " << round;
        for (const Result* r : {&ra, &rb}) {
            if (r->status == 0 || !r->started) continue;  // a start the system failed
            ++refusals;
            ASSERT_EQ(r->status, 1);
            ASSERT_NE(r->err.find(" is being converted by another run.  Conversion aborted.\n"),
                      std::string::npos)
                << r->err;
        }
        // A run that says "Done!" and finished last left its own map.
        ASSERT_TRUE(ra.status == 0 || rb.status == 0 || (!ra.started && !rb.started))
            << "one of them always gets through";
        ASSERT_FALSE(fs::exists(dir.file("t.DAT"))) << "round " << round;
    }
    std::cout << "[          ] " << refusals << " runs of 80 were refused as busy\n";
    EXPECT_EQ(dir.names(), names);
}

// Killed at any moment of its run, a run leaves at most its grid file, which the next run
// reuses; no temporary map survives the next run.
TEST(Safety, KilledRunsLeaveNothingForGood) {
    TempDir dir;
    dir.write("isle.bmp", safetypicture(7, 500, 65));
    // How long a whole run takes, start included, where it is killed.
    const auto begun = std::chrono::steady_clock::now();
    ASSERT_EQ(convert(dir, "-q -f isle.bmp").status, 0);
    const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - begun);
    std::mt19937 random(13);
    for (int kill = 0; kill < 30; ++kill) {
        testing::Started run = start(dir, "-q -f isle.bmp", "k");
        std::this_thread::sleep_for(std::chrono::microseconds(random() % whole.count()));
        testing::stop(run);
        (void)finish(dir, run, "k");
        for (const std::string& name : dir.names()) {
            ASSERT_TRUE(name == "isle.bmp" || name == "isle.mp" || name == "isle.DAT" ||
                        name.starts_with("isle.mp.tmp-"))
                << name;
        }
    }
    const Result r = convert(dir, "-q -f isle.bmp");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"isle.bmp", "isle.mp"}));
    EXPECT_TRUE(dir.read("isle.mp") == mapof(safetypicture(7, 500, 65)));
}

// A run killed while it wrote an output under a temporary name (where there are no nameless
// files, and always on Windows) leaves that name behind: the next run that writes the same
// output removes it, whichever output it is, and leaves others' alone.
TEST(Safety, EachOutputRemovesItsOwnStaleTemporaryFiles) {
    struct Case {
        const char* arguments;
        const char* stale;
    };
    const Case cases[] = {
        {"-q -f isle.bmp", "isle.mp.tmp-Q1w2E3"},
        {"--template 40x30 t.bmp", "t.bmp.tmp-AbC123"},
        {"--to-picture back.mp", "back.bmp.tmp-Zz9Yy8"},
    };
    TempDir dir;
    dir.write("isle.bmp", safetypicture(9, 40, 30));
    ASSERT_EQ(convert(dir, "-q isle.bmp").status, 0);
    dir.write("back.mp", dir.read("isle.mp"));
    dir.write("other.bmp.tmp-Ab12Cd", "another picture's");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        dir.write(c.stale, "left by a killed run");
        const Result r = convert(dir, c.arguments);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_FALSE(fs::exists(dir.file(c.stale)));
    }
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"back.bmp", "back.mp", "isle.bmp", "isle.mp",
                                                     "other.bmp.tmp-Ab12Cd", "t.bmp"}));
}

}  // namespace
}  // namespace quendral

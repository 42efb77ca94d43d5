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
using testing::mapOf;
using testing::safetyPicture;
using testing::start;
using testing::TemporaryDirectory;
using Result = testing::ProgramResult;

// Two runs on one map at once, from two pictures whose names differ only in case: the map
// is always one picture's whole, every run that says "Done!" made it, and every other run
// says why it did not. (Where names ignore case, both name the same picture.)
TEST(Safety, TwoRunsOnOneMapNeverMix) {
    const std::string lower = safetyPicture(5);
    const std::string upper = safetyPicture(11);
    const std::string lowerMap = mapOf(lower);
    const std::string upperMap = mapOf(upper);
    TemporaryDirectory directory;
    directory.write("t.bmp", lower);
    directory.write("t.BMP", upper);
    std::vector<std::string> names = directory.names();  // one name where names ignore case
    names.push_back("t.mp");
    int refusals = 0;
    for (int round = 0; round < 40; ++round) {
        testing::Started a = start(directory, "-q -f t.bmp", "a");
        testing::Started b = start(directory, "-q -f t.BMP", "b");
        const Result resultA = finish(directory, a, "a");
        const Result resultB = finish(directory, b, "b");
        const std::string map = directory.read("t.mp");
        ASSERT_TRUE(map == lowerMap || map == upperMap) << "round " << round;
        for (const Result* r : {&resultA, &resultB}) {
            if (r->status == 0 || !r->started) continue;  // a start the system failed
            ++refusals;
            ASSERT_EQ(r->status, 1);
            ASSERT_NE(r->err.find(" is being converted by another run.  Conversion aborted.\n"),
                      std::string::npos)
                << r->err;
        }
        // A run that says "Done!" and finished last left its own map.
        ASSERT_TRUE(resultA.status == 0 || resultB.status == 0 ||
                    (!resultA.started && !resultB.started))
            << "one of them always gets through";
        ASSERT_FALSE(fs::exists(directory.file("t.DAT"))) << "round " << round;
    }
    std::cout << "[          ] " << refusals << " runs of 80 were refused as busy\n";
    EXPECT_EQ(directory.names(), names);
}

// Killed at any moment of its run, a run leaves at most its grid file, which the next run
// reuses; no temporary map survives the next run.
TEST(Safety, KilledRunsLeaveNothingForGood) {
    TemporaryDirectory directory;
    directory.write("isle.bmp", safetyPicture(7, 500, 65));
    // How long a whole run takes, start included, where it is killed.
    const auto begun = std::chrono::steady_clock::now();
    ASSERT_EQ(convert(directory, "-q -f isle.bmp").status, 0);
    const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - begun);
    std::mt19937 random(13);
    for (int kill = 0; kill < 30; ++kill) {
        testing::Started run = start(directory, "-q -f isle.bmp", "k");
        std::this_thread::sleep_for(std::chrono::microseconds(random() % whole.count()));
        testing::stop(run);
        (void)finish(directory, run, "k");
        for (const std::string& name : directory.names()) {
            ASSERT_TRUE(name == "isle.bmp" || name == "isle.mp" || name == "isle.DAT" ||
                        name.starts_with("isle.mp.tmp-"))
                << name;
        }
    }
    const Result r = convert(directory, "-q -f isle.bmp");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(directory.names(), (std::vector<std::string>{"isle.bmp", "isle.mp"}));
    EXPECT_TRUE(directory.read("isle.mp") == mapOf(safetyPicture(7, 500, 65)));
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
    TemporaryDirectory directory;
    directory.write("isle.bmp", safetyPicture(9, 40, 30));
    ASSERT_EQ(convert(directory, "-q isle.bmp").status, 0);
    directory.write("back.mp", directory.read("isle.mp"));
    directory.write("other.bmp.tmp-Ab12Cd", "another picture's");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        directory.write(c.stale, "left by a killed run");
        const Result r = convert(directory, c.arguments);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_FALSE(fs::exists(directory.file(c.stale)));
    }
    EXPECT_EQ(directory.names(),
              (std::vector<std::string>{"back.bmp", "back.mp", "isle.bmp", "isle.mp",
                                        "other.bmp.tmp-Ab12Cd", "t.bmp"}));
}

}  // namespace
}  // namespace quendral

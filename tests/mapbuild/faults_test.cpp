// Failing disks and folders during a whole run: each ends with one message that names the
// file, no completion text, nothing half-made left behind and the user's old map untouched.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "mapbuild/run.h"
#include "support/bmp_builder.h"
#include "support/run_fixture.h"

namespace quendral {
namespace {

using testing::Bmp;
using testing::RunFixture;
using testing::Shown;

std::string productPicture() {
    return testing::patternPicture(100, 50, [](int x, int y) { return (x * y) % 22; });
}

// Checks how a failed run ended; `oldmap` is the map that was there before, if any.
void expectCleanFailure(RunFixture& f, RunResult outcome, const std::string& message,
                        const std::string& oldMap) {
    EXPECT_EQ(outcome, RunResult::refused);
    EXPECT_EQ(f.host.messages, (std::vector<Shown>{{message, "Error!"}}));
    EXPECT_EQ(f.host.phase.find("Done!"), std::string::npos);
    EXPECT_FALSE(f.host.okButton);
    EXPECT_FALSE(f.host.visible);
    if (oldMap.empty()) {
        EXPECT_EQ(f.directory.names(), std::vector<std::string>{"isle.bmp"});
    } else {
        EXPECT_EQ(f.directory.names(), (std::vector<std::string>{"isle.bmp", "isle.mp"}));
        EXPECT_EQ(f.map(), oldMap);
    }
}

TEST(Faults, EveryFailingFileEndsTheRunCleanly) {
    struct Case {
        const char* what;
        platform::Fault fault;  // its path is a name in the picture's folder
        const char* reason;     // the system's words for its error
    };
    const Case cases[] = {
        {"read-only folder: no grid file", {"create", "isle.DAT", EACCES, 0}, "Permission denied"},
        {"picture cannot be opened", {"open", "isle.bmp", EACCES, 0}, "Permission denied"},
        {"picture fails among its pixels", {"read", "isle.bmp", EIO, 3000}, "Input/output error"},
        {"grid file cannot be opened again", {"open", "isle.DAT", EACCES, 0}, "Permission denied"},
        {"grid file fails half-way through reading back",
         {"read", "isle.DAT", EIO, 9000},
         "Input/output error"},
        {"map file cannot be created", {"create", "isle.mp", EACCES, 0}, "Permission denied"},
        {"disk full while the grid is written",
         {"write", "isle.DAT", ENOSPC, 1000},
         "No space left on device"},
        {"disk full while the map is written",
         {"write", "isle.mp", ENOSPC, 1000},
         "No space left on device"},
    };
    for (const Case& c : cases) {
        for (const std::string oldMap : {"", "the user's old map"}) {
            SCOPED_TRACE(std::string{c.what} + (oldMap.empty() ? "" : ", over an old map"));
            RunFixture f;
            f.picture(productPicture());
            if (!oldMap.empty()) f.directory.write("isle.mp", oldMap);
            platform::Fault fault = c.fault;
            fault.path = f.directory.file(fault.path);
            f.options.faults.add(fault);
            const RunResult outcome = f.makemap();
            expectCleanFailure(
                f, outcome,
                "Could not " + fault.operation + " " + fault.path + ": " + c.reason + ".", oldMap);
        }
    }
}

// Run-length data that fails part-way has had every pixel before the failure counted on the
// bar, as many as the same data cut short at that byte gives before the map is begun.
TEST(Faults, PixelsBeforeAFailureAreCounted) {
    for (const int compression : {1, 2}) {
        Bmp bmp;
        bmp.width = 20;
        bmp.height = 50;
        bmp.bits = compression == 1 ? 8 : 4;
        bmp.compression = compression;
        bmp.standardPalette();
        for (int y = 0; y < 50; ++y)  // 5 pixels in a run, 3 set out singly, 12 in a run
            bmp.pixels += std::string{5, static_cast<char>(y % 22), 0, 3, 1, 2, 3, 0, 12, 7, 0, 0};
        const std::string bytes = bmp.bytes();
        const std::size_t pixels = bytes.size() - bmp.pixels.size();
        for (std::size_t failsAt = pixels + 240; failsAt < pixels + 300; ++failsAt) {
            SCOPED_TRACE("compression " + std::to_string(compression) + ", fails at byte " +
                         std::to_string(failsAt));
            RunFixture failing;
            failing.picture(bytes);
            failing.options.faults.add({"read", failing.directory.file("isle.bmp"), EIO,
                                        static_cast<std::int64_t>(failsAt)});
            EXPECT_EQ(failing.makemap(), RunResult::refused);

            RunFixture cut;
            cut.picture(bytes.substr(0, failsAt));
            EXPECT_EQ(cut.makemap(), RunResult::done);
            std::vector<float> decoding;
            for (float bar : cut.host.bars) {
                if (bar < 50) decoding.push_back(bar);
            }
            EXPECT_GT(decoding.size(), 20u);
            EXPECT_EQ(failing.host.bars, decoding);
        }
    }
}

}  // namespace
}  // namespace quendral

// How much of its picture a run reads from disk.
#include <gtest/gtest.h>

#include <cstdint>

#include "mapbuild/run.h"
#include "support/painted_files.h"
#include "support/run_fixture.h"

namespace quendral {
namespace {

using testing::RunFixture;

// A picture that must be looked at before its pixels are valued is read once: its first look
// and its reading together take no more bytes from disk than the file holds.
TEST(Reads, ARunReadsItsPictureOnceFirstLookIncluded) {
    struct Case {
        const char* name;
        PixelValues values;
        std::size_t draws;  // random numbers its pixels take
    };
    const Case cases[] = {
        {"gimp-rgb.bmp", PixelValues::automatic, 0},  // 24 bits, painted: read by colour
        {"imagemagick-blurred-more.bmp", PixelValues::automatic, 3 * 4000},  // 24 bits, by index
        {"gimp-palette.bmp", PixelValues::automatic, 0},  // a re-sorted colour table
        {"gimp-by-index.bmp", PixelValues::colours, 0},   // by colour on request
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string picture = testing::paintedFile(c.name);
        ASSERT_FALSE(picture.empty());
        RunFixture f;
        f.picture(picture);
        f.options.pixelValues = c.values;
        f.host.draws.assign(c.draws, 0.5);
        std::int64_t read = 0;
        f.options.faults.countReads(f.directory.file("isle.bmp"), &read);
        ASSERT_EQ(f.makemap(), RunResult::done);
        EXPECT_GT(read, 0) << "the reads were counted";
        EXPECT_LE(read, static_cast<std::int64_t>(picture.size()));
    }
}

}  // namespace
}  // namespace quendral

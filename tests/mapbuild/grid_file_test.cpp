#include "mapbuild/grid_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "support/recording_host.h"
#include "support/temp_dir.h"

namespace quendral {
namespace {

// A grid of the given size in a folder of its own, written through initset and wset.
struct GridFixture {
    GridFixture(int columns, int rows) : width(columns), height(rows) { progress.value = 4; }
    platform::Status make() {
        return initset(grid, platform::Folder{}, directory.file("isle.DAT"), width, height, {});
    }
    void create() { ASSERT_TRUE(make()); }
    // One cell through wset, as a decoder hands over a run of one.
    platform::Status wsetOne(int x, int y, int v) {
        const auto value = static_cast<std::uint16_t>(v);
        return wset(grid, progress, x, y, std::span{&value, 1});
    }
    std::string close() {
        EXPECT_TRUE(grid.file.close());
        return directory.read("isle.DAT");
    }

    testing::TemporaryDirectory directory;
    testing::RecordingHost host;
    int width;
    int height;
    GridWriter grid;
    Progress progress{host};
};

// The row text the layout prescribes, built independently from its description.
std::string expectedRow(const std::vector<int>& values) {
    const int width = static_cast<int>(values.size());
    std::string row;
    for (int start = 0; start < width; start += 16) {
        row += "     ";
        for (int x = start; x < std::min(start + 16, width); ++x) {
            if (x > start) row += ",";
            std::string text = std::to_string(values[static_cast<std::size_t>(x)]);
            row += std::string(3 - text.size(), ' ') + text;
        }
        row += "\r\n";
    }
    if (width > 16) row += "\r\n";
    return row;
}

TEST(GridFile, LayoutSizesFollowTheWidth) {
    struct Case {
        int width, height;
        std::int64_t dataStart;  // the offset of the first row
        std::int32_t rowLength;
        std::size_t fileLength;
    };
    const Case cases[] = {
        {20, 50, 8, 94, 4708},         {32, 40, 8, 142, 5688},       {100, 50, 9, 444, 22209},
        {500, 65, 9, 2194, 142619},    {17, 60, 8, 82, 8 + 60 * 82}, {16, 70, 8, 70, 8 + 70 * 70},
        {5, 200, 8, 26, 8 + 200 * 26},
    };
    for (const Case& c : cases) {
        GridFixture g(c.width, c.height);
        g.create();
        EXPECT_EQ(g.grid.dataStart, c.dataStart) << c.width;
        EXPECT_EQ(g.grid.layout.rowLength, c.rowLength) << c.width;
        EXPECT_EQ(g.grid.layout.lineLength, c.width > 16 ? 70 : 0) << c.width;
        EXPECT_EQ(g.close().size(), c.fileLength) << c.width;
    }
}

TEST(GridFile, PixelsInAnyOrderGiveTheLayoutExactly) {
    for (int width : {20, 32, 17, 33, 100}) {
        const int height = 3;
        GridFixture g(width, height);
        g.create();
        std::vector<int> order(static_cast<std::size_t>(width * height));
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), std::mt19937{42});
        auto value = [width](int x, int y) { return (x * 37 + y * 101 + width) % 256; };
        for (int i : order)
            ASSERT_TRUE(g.wsetOne(i % width, i / width, value(i % width, i / width)));

        std::string expected = std::to_string(width) + ", 3\r\n";
        for (int y = 0; y < height; ++y) {
            std::vector<int> row;
            for (int x = 0; x < width; ++x)
                row.push_back(value(x, y));
            expected += expectedRow(row);
        }
        EXPECT_EQ(g.close(), expected) << "width " << width;
    }
}

TEST(GridFile, WriteCasesLandAtTheirPositions) {
    GridFixture g(20, 50);
    g.create();
    ASSERT_TRUE(g.wsetOne(16, 0, 5));    // opens line 1 of row 0 at position 79
    ASSERT_TRUE(g.wsetOne(19, 0, 42));   // the row's last value, at 79 + 5 + 12 = 96
    ASSERT_TRUE(g.wsetOne(15, 0, 255));  // last of a full group, at 9 + 65
    ASSERT_TRUE(g.wsetOne(0, 1, 7));     // row 1 starts at 9 + 94
    std::string grid = g.close();
    EXPECT_EQ(grid.substr(0, 8), "20, 50\r\n");
    EXPECT_EQ(grid.substr(78, 9), "       5,");
    EXPECT_EQ(grid.substr(95, 7), " 42\r\n\r\n");
    EXPECT_EQ(grid.substr(73, 5), "255\r\n");
    EXPECT_EQ(grid.substr(102, 9), "       7,");
}

TEST(GridFile, LastCellOpeningItsLineWritesLeadAndBothLineEnds) {
    GridFixture g(17, 60);
    g.create();
    ASSERT_TRUE(g.wsetOne(16, 0, 9));
    EXPECT_EQ(g.close().substr(8 + 70, 12), "       9\r\n\r\n");
}

TEST(GridFile, SecondWriteWinsAndStrayCallsChangeNothing) {
    GridFixture g(20, 50);
    g.create();
    ASSERT_TRUE(g.wsetOne(3, 2, 11));
    ASSERT_TRUE(g.wsetOne(3, 2, 12));
    for (auto [x, y, v] : {std::tuple{20, 0, 1}, std::tuple{-1, 0, 1}, std::tuple{0, 50, 1},
                           std::tuple{0, -1, 1}, std::tuple{5, 5, 1000}}) {
        ASSERT_TRUE(g.wsetOne(x, y, v));
    }
    std::vector<int> row(20, 0);
    std::string expected = "20, 50\r\n";
    for (int y = 0; y < 50; ++y) {
        row[3] = y == 2 ? 12 : 0;
        expected += expectedRow(row);
    }
    EXPECT_EQ(g.close(), expected);
}

TEST(GridFile, ReusedFileIsRewrittenInPlaceAndKeepsItsTail) {
    GridFixture g(20, 50);
    const std::string old = "32, 40\r\n" + std::string(5992, 'x');  // an earlier run's grid
    g.directory.write("isle.DAT", old);
    g.create();
    std::string grid = g.close();
    ASSERT_EQ(grid.size(), old.size());
    EXPECT_EQ(
        grid.substr(0, 4708), std::string("20, 50\r\n") + [] {
            std::string rows;
            for (int y = 0; y < 50; ++y)
                rows += expectedRow(std::vector<int>(20, 0));
            return rows;
        }());
    EXPECT_EQ(grid.substr(4708), old.substr(4708));
}

// A file in the grid's place is written only when this tool made it; anything else is left
// exactly as it was.
TEST(GridFile, ExistingFileIsReusedOnlyWhenItIsAGridOfOurs) {
    struct Case {
        std::string content;
        bool reused;
    };
    const Case cases[] = {
        {"", true},  // a run stopped before its grid reached the disk
        {"20, 50\r\n", true},
        {"500, 65\r\n     0", true},
        {"181, 181\r\n", true},
        {"dear diary\r\n", false},
        {"20, 50\n", false},      // no CR
        {"20,50\r\n", false},     // no blank
        {"020, 50\r\n", false},   // leading zero
        {"19, 60\r\n", false},    // narrower than any picture
        {"500, 500\r\n", false},  // larger than any picture
        {"20, 50", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        GridFixture g(20, 50);
        g.directory.write("isle.DAT", c.content);
        auto made = g.make();
        EXPECT_EQ(made.has_value(), c.reused);
        if (c.reused) continue;
        EXPECT_EQ(made.error().problem, platform::FileProblem::foreign);
        EXPECT_FALSE(g.grid.lock.held());
        EXPECT_EQ(g.close(), c.content);
    }
}

TEST(GridFile, EachWriteAdvancesTheProgress) {
    GridFixture g(20, 50);
    g.progress.step = 0.5f;
    g.create();
    ASSERT_TRUE(g.wsetOne(0, 0, 1));
    ASSERT_TRUE(g.wsetOne(99, 0, 1));  // ignored, but still a step
    EXPECT_FLOAT_EQ(g.progress.value, 5.0f);
    EXPECT_EQ(g.host.bars, std::vector<float>{4});
}

// A run of cells lands as single writes would; the cells outside the picture and values
// of four digits are dropped, but every value is a step.
TEST(GridFile, RunOfCellsWritesAsSingleCells) {
    for (int width : {20, 32, 33}) {
        GridFixture g(width, 2);
        g.progress.step = 0.25f;
        g.create();
        std::vector<std::uint16_t> values;
        for (int x = -3; x < width + 4; ++x)
            values.push_back(static_cast<std::uint16_t>(x == 5 ? 1000 : (x * 37 + 3) % 1000));
        ASSERT_TRUE(wset(g.grid, g.progress, -3, 1, values));
        ASSERT_TRUE(wset(g.grid, g.progress, 0, 2, values));  // below the picture
        EXPECT_FLOAT_EQ(g.progress.value, 4 + 0.25f * 2 * static_cast<float>(values.size()));

        std::vector<int> row(static_cast<std::size_t>(width));
        for (int x = 0; x < width; ++x)
            row[static_cast<std::size_t>(x)] = x == 5 ? 0 : (x * 37 + 3) % 1000;
        const std::string header = std::to_string(width) + ", 2\r\n";
        EXPECT_EQ(g.close(),
                  header + expectedRow(std::vector<int>(row.size(), 0)) + expectedRow(row))
            << width;
    }
}

}  // namespace
}  // namespace quendral

// Reading a grid file back: its size, and its rows whether the writer laid them out or a
// user edited them into another shape.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "mapbuild/grid_file.h"
#include "support/temp_dir.h"

namespace quendral {
namespace {

using testing::TemporaryDirectory;

// The narrowest grid a run makes: its rows take two lines and an empty one.
constexpr int kWidth = 20;

// A grid text written to a file and read back as the run reads its grid: through its lock,
// from the first byte on; reads from `readFailsAt` on fail as a bad disk's would.
struct GridText {
    explicit GridText(const std::string& text,
                      std::optional<std::int64_t> readFailsAt = std::nullopt)
        : path(directory.write("isle.DAT", text)) {
        platform::Faults faults;
        if (readFailsAt) faults.add({"read", path, EIO, *readFailsAt});
        auto lock = platform::takeLock(path, faults);
        if (!lock) {
            ADD_FAILURE() << "lock: " << lock.error().reason;
            return;
        }
        gridLock = std::move(*lock);
        auto file = platform::BufferedFile::openForReadingBack(gridLock, faults);
        if (!file) {
            ADD_FAILURE() << "open: " << file.error().reason;
            return;
        }
        reader.emplace(std::move(*file), path);
    }

    // The next row's values; `read` counts the cells read.
    MayFail<void> readRow(std::vector<std::uint16_t>& values, std::size_t& read) {
        values.assign(kWidth, 9999);
        return reader->readRow(gridLayout(kWidth), values, read);
    }

    Refusal damaged() const {
        return {"The terrain grid file " + path + " is damaged.  Conversion aborted.", "Error!"};
    }

    TemporaryDirectory directory;
    std::string path;
    platform::FileLock gridLock;
    std::optional<GridReader> reader;
};

// A row as the writer writes it.
std::string writtenRow(const std::vector<std::uint16_t>& values) {
    GridRowText text(kWidth);
    std::string row{text.text()};
    putFields(row.data(), gridLayout(kWidth), 0, values);
    return row;
}

std::vector<std::uint16_t> countingValues(std::uint16_t first) {
    std::vector<std::uint16_t> values;
    for (int x = 0; x < kWidth; ++x)
        values.push_back(static_cast<std::uint16_t>(first + x));
    return values;
}

// Fields separated by `separator`, the values 1 to 20 as text.
std::string oneToTwenty(const std::string& separator) {
    std::string text;
    for (int x = 1; x <= kWidth; ++x)
        text += (x > 1 ? separator : "") + std::to_string(x);
    return text;
}

TEST(GridReader, ReadsTheSizeFromTheHeaderLine) {
    struct Case {
        std::string text;
        int width, height;
    };
    const Case cases[] = {
        {"20, 50\r\n", 20, 50},
        {"20,50\n", 20, 50},
        {"20,50\r", 20, 50},  // CR alone ends a line
        {"   100   ,   300", 100, 300},
        {"500\r\n65\r\n", 500, 65},
        {"+40, 30x\r\n", 40, 30},  // a field's number is what its text begins with
    };
    for (const Case& c : cases) {
        GridText grid(c.text);
        ASSERT_TRUE(grid.reader);
        auto size = grid.reader->readSize();
        ASSERT_TRUE(size) << c.text << ": " << refusalOf(size.error()).text;
        EXPECT_EQ(size->width, c.width) << c.text;
        EXPECT_EQ(size->height, c.height) << c.text;
    }
}

// A header that no run can have written is damage, as is a file that ends before its size.
TEST(GridReader, RefusesASizeNoPictureCouldHave) {
    for (const char* text : {"", "   ", "20", "20,", "20\r\n\r\n50\r\n", "19, 60\r\n",
                             "501, 20\r\n", "20, -50\r\n", "40, 30000\r\n", "w, h\r\n"}) {
        GridText grid(text);
        ASSERT_TRUE(grid.reader);
        auto size = grid.reader->readSize();
        ASSERT_FALSE(size) << text;
        EXPECT_EQ(refusalOf(size.error()), grid.damaged()) << text;
    }
}

// Rows in any shape the field rules allow read as the values their fields begin with; the
// next row is read from where the row ended, so each case is followed by a row as written.
TEST(GridReader, ReadsRowsOfAnyShape) {
    const std::vector<std::uint16_t> oneTo20 = countingValues(1);
    std::vector<std::uint16_t> sparse(kWidth, 0);
    sparse[1] = 999;
    sparse[3] = 12;
    sparse[7] = 7;
    sparse[8] = 1;  // a number is its leading digits: 1e3 is no thousand
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::uint16_t> values;
    };
    const Case cases[] = {
        {"one line", oneToTwenty(",") + "\r\n\r\n", oneTo20},
        {"blanks before fields", "   " + oneToTwenty(",     ") + "\r\n\r\n", oneTo20},
        {"LF alone", oneToTwenty("\n") + "\n\n", oneTo20},
        {"CR alone", oneToTwenty("\r") + "\r\r", oneTo20},
        {"mixed line ends", oneToTwenty(",").replace(1, 1, "\r").replace(5, 1, "\n") + "\r\n\n",
         oneTo20},
        {"numbers out of range and text read as 0",
         "1000,999,-1,12abc,x,,+0,7,1e3,,,,,,,,,,,\r\n\r\n", sparse},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint16_t> next = countingValues(100);
        GridText grid(c.text + writtenRow(next));
        ASSERT_TRUE(grid.reader);
        std::vector<std::uint16_t> values;
        std::size_t read = 0;
        const MayFail<void> first = grid.readRow(values, read);
        ASSERT_TRUE(first) << refusalOf(first.error()).text;
        EXPECT_EQ(read, std::size_t{kWidth});
        EXPECT_EQ(values, c.values);
        const MayFail<void> second = grid.readRow(values, read);
        ASSERT_TRUE(second) << refusalOf(second.error()).text;
        EXPECT_EQ(values, next);
    }
}

// A row of more or fewer fields than the picture is wide, or one the file ends in, is damage;
// `read` still tells how far the row got.
TEST(GridReader, RefusesARowThatDoesNotEndWhereItShould) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t read;
    };
    const Case cases[] = {
        {"a field too many", oneToTwenty(",") + ",21\r\n\r\n", kWidth},
        {"a field too few", oneToTwenty(",").substr(0, 44) + "\r\n\r\n" + writtenRow({}), kWidth},
        {"no empty line", oneToTwenty(",") + "\r\n", kWidth},
        {"the file ends after its last field", oneToTwenty(","), kWidth},
        {"the file ends inside the row", "1,2,3,4,5", 5},
        {"the file ends after a blank", "1,2,3, ", 3},
        {"empty file", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridText grid(c.text);
        ASSERT_TRUE(grid.reader);
        std::vector<std::uint16_t> values;
        std::size_t read = 99;
        const MayFail<void> row = grid.readRow(values, read);
        ASSERT_FALSE(row);
        EXPECT_EQ(refusalOf(row.error()), grid.damaged());
        EXPECT_EQ(read, c.read);
    }
}

// Fields read the same wherever the read-ahead window happens to end: in their blanks, in
// their digits, between CR and LF, or just before or after them.
TEST(GridReader, FieldsAcrossTheReadAheadWindow) {
    constexpr std::size_t kWindow = 65536;
    const std::string line = "  50\r\n";
    for (std::size_t before = 1; before <= line.size() + 1; ++before) {
        SCOPED_TRACE(before);
        // The header's height field has `before` of its bytes left in the first window.
        std::string text = "20,";
        text.resize(kWindow - before, ' ');
        text += line + writtenRow(countingValues(1)) + oneToTwenty(",") + "\r\n\r\n";
        GridText grid(text);
        ASSERT_TRUE(grid.reader);
        auto size = grid.reader->readSize();
        ASSERT_TRUE(size) << refusalOf(size.error()).text;
        EXPECT_EQ(size->width, 20);
        EXPECT_EQ(size->height, 50);
        std::vector<std::uint16_t> values;
        std::size_t read = 0;
        for (int row = 0; row < 2; ++row) {
            const MayFail<void> got = grid.readRow(values, read);
            ASSERT_TRUE(got) << refusalOf(got.error()).text;
            EXPECT_EQ(values, countingValues(1)) << "row " << row;
        }
    }
}

// A row whose blanks run past a whole window still reads, field by field.
TEST(GridReader, AFieldAfterMoreBlanksThanTheWindowHolds) {
    const std::string text = "20, 50\r\n" + std::string(70000, ' ') + oneToTwenty(",") + "\r\n\r\n";
    GridText grid(text);
    ASSERT_TRUE(grid.reader);
    ASSERT_TRUE(grid.reader->readSize());
    std::vector<std::uint16_t> values;
    std::size_t read = 0;
    const MayFail<void> row = grid.readRow(values, read);
    ASSERT_TRUE(row) << refusalOf(row.error()).text;
    EXPECT_EQ(values, countingValues(1));
}

// A read that fails says so with the system's words, not as damage, wherever it fails.
TEST(GridReader, AFailingReadIsReportedAsSuch) {
    const std::string text = "20, 50\r\n" + oneToTwenty(",") + "\r\n\r\n";
    auto failure = [](const GridText& grid) {
        return Refusal{"Could not read " + grid.path + ": Input/output error.", "Error!"};
    };
    for (const std::int64_t at : {0, 4}) {
        SCOPED_TRACE(at);
        GridText grid(text, at);
        ASSERT_TRUE(grid.reader);
        auto size = grid.reader->readSize();
        ASSERT_FALSE(size);
        EXPECT_EQ(refusalOf(size.error()), failure(grid));
    }
    // The row starts at 8; its first six fields lie before 20.
    for (const auto& [at, fieldsRead] : {std::pair{8, 0}, std::pair{20, 6}}) {
        SCOPED_TRACE(at);
        GridText grid(text, at);
        ASSERT_TRUE(grid.reader);
        ASSERT_TRUE(grid.reader->readSize());
        std::vector<std::uint16_t> values;
        std::size_t read = 0;
        const MayFail<void> row = grid.readRow(values, read);
        ASSERT_FALSE(row);
        EXPECT_EQ(refusalOf(row.error()), failure(grid));
        EXPECT_EQ(read, std::size_t(fieldsRead));
    }
}

}  // namespace
}  // namespace quendral

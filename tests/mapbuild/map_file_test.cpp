#include "mapbuild/map_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <random>

#include "mapbuild/grid_file.h"
#include "mapbuild/run.h"
#include "support/bmp_builder.h"
#include "support/recording_host.h"
#include "support/temp_dir.h"

namespace quendral {
namespace {

using testing::Bmp;

std::string hex(const std::string& bytes) {
    std::string out;
    char buffer[4];
    for (unsigned char c : bytes) {
        std::snprintf(buffer, sizeof buffer, "%02X ", c);
        out += buffer;
    }
    if (!out.empty()) out.pop_back();
    return out;
}

TEST(MapHeader, FieldsAndCeilings) {
    EXPECT_EQ(hex(mapHeader(20, 50)), "28 00 32 00 E8 03 01 00 01 00 0A 00 0D 00");
    EXPECT_EQ(hex(mapHeader(500, 65)), "E8 03 41 00 F4 7E 01 00 01 00 FA 00 11 00");
    EXPECT_EQ(hex(mapHeader(100, 300)), "C8 00 2C 01 30 75 01 00 01 00 32 00 4B 00");
    EXPECT_EQ(hex(mapHeader(21, 53).substr(10)), "0B 00 0E 00");
}

// The terrain byte of each terrain index 0 to 21.
constexpr int kTerrain[] = {10, 9,   3,   1,   10, 137, 6,   4,   5,   8,   2,
                            0,  130, 136, 129, 7,  131, 134, 132, 133, 128, 135};

TEST(TerrainTable, RecordsCarryTheirTerrainByte) {
    const TerrainTable table = terrainTable();
    for (int i = 0; i < kTerrainKinds; ++i) {
        EXPECT_EQ(table[static_cast<std::size_t>(i)],
                  (TileRecord{static_cast<unsigned char>(kTerrain[i]), 0, 0, 0, 0, 0xF0}))
            << "index " << i;
    }
}

// A grid file written as a run would leave it, for writemap to read.
struct WriterFixture {
    WriterFixture(int width, int height, const std::function<int(int, int)>& value) {
        EXPECT_TRUE(initset(grid, folder, gridPath, width, height, faults));
        for (int y = 0; y < height; ++y) {
            std::vector<std::uint16_t> row;
            for (int x = 0; x < width; ++x)
                row.push_back(static_cast<std::uint16_t>(value(x, y)));
            EXPECT_TRUE(wset(grid, progress, 0, y, row));
        }
        EXPECT_TRUE(grid.file.close());
    }
    // Gives the grid file other text, as if between two runs: the lock is let go first, since
    // on Windows it keeps others from writing the file.
    void regrid(const std::string& text) {
        grid.lock.release();
        directory.write("isle.DAT", text);
    }
    // Each write finds the grid locked, as initset leaves it, and is shown as a run's end is.
    RunResult write() {
        if (!grid.lock.held()) {
            auto lock = platform::takeLock(folder, gridPath, faults);
            EXPECT_TRUE(lock);
            if (lock) grid.lock = std::move(*lock);
        }
        const MapTarget target{folder, directory.file("isle.mp"), settings, faults};
        auto written = writemap(host, progress, grid, target, statusLines);
        if (!written) {
            const Refusal refusal = refusalOf(written.error());
            host.message(refusal.text, refusal.title);
            host.hideProgress();
            return RunResult::refused;
        }
        if (*written == MapWritten::declined) {
            host.hideProgress();
            return RunResult::declined;
        }
        host.showCompletion("Done!  " + directory.file("isle") + ".mp has been created.");
        return RunResult::done;
    }
    std::string map() const { return directory.read("isle.mp"); }

    testing::TemporaryDirectory directory;
    testing::RecordingHost host;
    std::vector<std::string> statusLines;  // what writemap said of the map
    std::string gridPath = directory.file("isle.DAT");
    // The picture's folder, as a run opens it when it begins.
    platform::Folder folder = *platform::Folder::of(gridPath, "open");
    SettingsChoice settings;
    platform::Faults faults;
    GridWriter grid;
    Progress progress{host};
};

std::string tile(int terrainByte) {
    return std::string{static_cast<char>(terrainByte), 0, 0, 0, 0, static_cast<char>(0xF0)};
}

TEST(MapWriter, WholeMapByteForByte) {
    // Values across the table, its edge and beyond it.
    auto value = [](int x, int y) { return (x + 20 * y) % 30 == 29 ? 255 : (x + 20 * y) % 30; };
    WriterFixture f(20, 50, value);
    ASSERT_EQ(f.write(), RunResult::done);

    std::string expected = mapHeader(20, 50) + std::string(84, '\xFF');
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 20; ++x) {
            const int v = value(x, y);
            expected += tile(v > 21 ? 10 : kTerrain[v]);
        }
    }
    const std::string map = f.map();
    EXPECT_EQ(map.size(), 6098u);
    EXPECT_EQ(map, expected);
    EXPECT_EQ(map.substr(98, 6), tile(10));
    EXPECT_EQ(f.directory.names(), std::vector<std::string>{"isle.mp"}) << "grid file deleted";
    EXPECT_EQ(f.host.phase, "Done!  " + f.directory.file("isle") + ".mp has been created.");
    EXPECT_TRUE(f.host.okButton);
}

TEST(MapWriter, ProgressGoesFrom51Through55To100) {
    WriterFixture f(100, 50, [](int, int) { return 1; });
    f.host.bars.clear();
    ASSERT_EQ(f.write(), RunResult::done);
    ASSERT_GE(f.host.bars.size(), 4u);
    EXPECT_EQ(f.host.bars[0], 51);
    EXPECT_EQ(f.host.bars[1], 55);
    EXPECT_EQ(f.host.bars.back(), 100);
    // One drawing per whole percent passed below 100: 55 (as 56 is passed) up to 98.
    std::vector<float> steps(f.host.bars.begin() + 2, f.host.bars.end() - 1);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front(), 55);
    for (std::size_t i = 1; i < steps.size(); ++i)
        EXPECT_EQ(steps[i], steps[i - 1] + 1);
    EXPECT_LE(steps.back(), 98);
}

TEST(MapWriter, OverwriteQuestion) {
    struct Case {
        std::string existing;
        std::deque<bool> answers;
        std::size_t questions;
        RunResult outcome;
    };
    const Case cases[] = {
        {"", {}, 0, RunResult::done},                            // empty: no question
        {std::string(100000, 'o'), {true}, 1, RunResult::done},  // replaced completely
        {"old map", {false}, 1, RunResult::declined},            // left as it was
    };
    for (const Case& c : cases) {
        WriterFixture f(20, 50, [](int x, int) { return x; });
        const std::string grid = f.directory.read("isle.DAT");
        f.directory.write("isle.mp", c.existing);
        f.host.answers = c.answers;
        EXPECT_EQ(f.write(), c.outcome);
        ASSERT_EQ(f.host.questions.size(), c.questions);
        if (c.questions == 1) {
            EXPECT_EQ(f.host.questions[0].text,
                      f.directory.file("isle") + ".mp already exists.  Overwrite this file?");
            EXPECT_EQ(f.host.questions[0].title, "Overwrite?");
        }
        if (c.outcome == RunResult::declined) {
            EXPECT_EQ(f.map(), c.existing);
            EXPECT_EQ(f.directory.read("isle.DAT"), grid);
            EXPECT_FALSE(f.host.visible);
            EXPECT_TRUE(f.host.messages.empty());
            EXPECT_EQ(f.directory.names(), (std::vector<std::string>{"isle.DAT", "isle.mp"}));
        } else {
            EXPECT_EQ(f.map().size(), 6098u);
            EXPECT_EQ(f.directory.names(), std::vector<std::string>{"isle.mp"});
        }
    }
}

// A grid edited by hand, or left by an older run, need not hold the cells as the grid file
// writes them. Each field still counts by the number it begins with, whatever its blanks and
// separators, and cells as the grid file writes them may stand right beside such fields.
TEST(MapWriter, ReadsFieldsOfAnyShape) {
    struct Field {
        std::string text;
        int value;
    };
    const Field odd[] = {
        {"7", 7},  {"007", 7},   {"       3", 3}, {"+5", 5},  {"-3", -3},   {"1234", 1234},
        {"9 ", 9}, {"     ", 0}, {"5x", 5},       {"22", 22}, {"  21", 21}, {"1 2", 1},
    };
    const std::string separators[] = {",", "\r\n", "\n", ",", "\r"};
    std::string grid = "20, 50\r\n";
    std::string expected = mapHeader(20, 50) + std::string(84, '\xFF');
    std::size_t n = 0;
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 20; ++x, ++n) {
            const std::string number = std::to_string(n % 22);
            Field field{"     " + std::string(3 - number.size(), ' ') + number,
                        static_cast<int>(n % 22)};
            if (n % 16 != 0) {  // a line of the grid file's own shape now and then
                field = n % 3 == 0
                            ? odd[n / 3 % std::size(odd)]
                            : Field{" 1" + std::to_string(n % 10), 10 + static_cast<int>(n % 10)};
                if (field.text.size() == 2) field.text = " " + field.text;
            }
            grid += field.text + (x == 19 ? "\r\n" : separators[n % std::size(separators)]);
            const int v = field.value;
            expected += tile(v < 0 || v > 21 ? 10 : kTerrain[v]);
        }
        grid += "\r\n";  // the row's empty line
    }
    WriterFixture f(20, 50, [](int, int) { return 0; });
    f.regrid(grid);
    ASSERT_EQ(f.write(), RunResult::done);
    EXPECT_EQ(f.map(), expected);
}

// The fields of a grid file as the field reader takes them: blanks before a field skipped,
// a comma, CR LF, lone CR or LF ending it, and a last field ended by the end of the file.
std::vector<std::string> gridFields(const std::string& text) {
    std::vector<std::string> fields;
    std::size_t at = 0;
    while (true) {
        while (at < text.size() && text[at] == ' ')
            ++at;
        const std::size_t end = text.find_first_of(",\r\n", at);
        if (end == std::string::npos) {
            if (at < text.size()) fields.push_back(text.substr(at));
            return fields;
        }
        fields.push_back(text.substr(at, end - at));
        at = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
}

// The number a field begins with, sign included.
long leadingNumber(const std::string& field) {
    std::size_t i = field.empty() || (field[0] != '-' && field[0] != '+') ? 0 : 1;
    long value = 0;
    for (; i < field.size() && std::isdigit(static_cast<unsigned char>(field[i])) != 0; ++i)
        value = std::min(value * 10 + (field[i] - '0'), 1'000'000'000L);
    return field.starts_with('-') ? -value : value;
}

// The map a 20 x 50 grid text gives by reading it field by field, or nothing when the
// writer must refuse it as damaged.
std::optional<std::string> mapByFields(const std::string& text) {
    const std::vector<std::string> fields = gridFields(text);
    if (fields.size() < 2 + 50 * 21) return std::nullopt;
    std::string map = mapHeader(20, 50) + std::string(84, '\xFF');
    for (std::size_t row = 0; row < 50; ++row) {
        for (std::size_t x = 0; x < 20; ++x) {
            const long v = leadingNumber(fields[2 + row * 21 + x]);
            map += tile(v < 0 || v > 21 ? 10 : kTerrain[v]);
        }
        if (!fields[2 + row * 21 + 20].empty()) return std::nullopt;
    }
    return map;
}

// Grids the grid file wrote, then changed by one byte: read cell by cell or a row at a time,
// the map is the one that reading the text field by field gives.
TEST(MapWriter, ChangedGridsReadAsTheirFieldsSay) {
    WriterFixture f(20, 50, [](int x, int y) { return (x * 7 + y * 3) % 120; });
    const std::string grid = f.directory.read("isle.DAT");
    const char replacements[] = {' ', ',', '\r', '\n', '0', '7', '-', 'x'};
    std::mt19937 random(7);
    for (int i = 0; i < 300; ++i) {
        std::string changed = grid;
        const std::size_t at = 8 + random() % (grid.size() - 8);  // past the header line
        changed[at] = replacements[random() % std::size(replacements)];
        SCOPED_TRACE("byte " + std::to_string(at) + " made " + hex(changed.substr(at, 1)));
        f.regrid(changed);
        f.directory.write("isle.mp", "");
        f.host.messages.clear();
        const RunResult outcome = f.write();
        if (const auto expected = mapByFields(changed)) {
            ASSERT_EQ(outcome, RunResult::done);
            ASSERT_EQ(f.map(), *expected);
        } else {
            ASSERT_EQ(outcome, RunResult::refused);
            ASSERT_EQ(f.host.messages.size(), 1u);
        }
    }
}

TEST(MapWriter, DamagedGridStopsWithoutTouchingTheOldMap) {
    WriterFixture f(20, 50, [](int, int) { return 3; });
    const std::string grid = f.directory.read("isle.DAT");
    const std::string damaged[] = {
        grid.substr(0, 3000),                                          // cut short
        "20, 50\r\n",                                                  // no cells at all
        "0, 0\r\n",                                                    // impossible size
        grid.substr(0, 8 + 92) + "  1,  2\r\n" + grid.substr(8 + 94),  // row end missing
        "",
    };
    for (const std::string& text : damaged) {
        f.regrid(text);
        f.directory.write("isle.mp", "precious");
        f.host.messages.clear();
        EXPECT_EQ(f.write(), RunResult::refused);
        ASSERT_EQ(f.host.messages.size(), 1u);
        EXPECT_EQ(f.host.messages[0].text, "The terrain grid file " + f.directory.file("isle.DAT") +
                                               " is damaged.  Conversion aborted.");
        EXPECT_EQ(f.host.messages[0].title, "Error!");
        EXPECT_EQ(f.directory.names(), std::vector<std::string>{"isle.mp"})
            << "no grid or temporary file";
        EXPECT_EQ(f.map(), "precious");
    }
}

TEST(MapWriter, MapThatCannotBeReplacedIsReportedNotDone) {
    WriterFixture f(20, 50, [](int, int) { return 3; });
    std::filesystem::create_directory(f.directory.file("isle.mp"));  // in the way of the rename
    EXPECT_EQ(f.write(), RunResult::refused);
    ASSERT_EQ(f.host.messages.size(), 1u);
    EXPECT_EQ(f.host.messages[0].text,
              "Could not replace " + f.directory.file("isle.mp") + ": Is a directory.");
    EXPECT_EQ(f.host.messages[0].title, "Error!");
    EXPECT_NE(f.host.phase.rfind("Done!", 0), 0u);
    EXPECT_FALSE(f.host.okButton);
    EXPECT_FALSE(f.host.visible);
    EXPECT_EQ(f.directory.names(), std::vector<std::string>{"isle.mp"})
        << "no grid or temporary file";
}

}  // namespace
}  // namespace quendral

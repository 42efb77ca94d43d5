// A repainted map keeps what the designer set in the map it replaces.
#include "map/map_settings.h"

#include <gtest/gtest.h>

#include "format/byte_fields.h"
#include "support/bmp_builder.h"
#include "support/map_builder.h"
#include "support/run_fixture.h"

namespace quendral {
namespace {

using testing::MapBuilder;
using testing::RunFixture;

constexpr int kMapWidth = 40;
constexpr int kMapHeight = 30;

// Two landmasses, columns 20 to 28 and 31 to 39, in grassland (index 10); ocean elsewhere.
bool land(int x) {
    return (x >= 20 && x <= 28) || x >= 31;
}

std::string coastPicture() {
    return testing::patternPicture(kMapWidth, kMapHeight,
                                   [](int x, int) { return land(x) ? 10 : 0; });
}

std::size_t tileAt(int column, int row) {
    return 98 + 6 * static_cast<std::size_t>(row * kMapWidth + column);
}

using testing::starts;

// The map the picture gives with nothing to replace.
std::string freshMap() {
    RunFixture f;
    f.picture(coastPicture());
    EXPECT_EQ(f.makemap(), RunResult::done);
    EXPECT_EQ(f.outcome.statusLines, std::vector<std::string>{});
    return f.map();
}

// A scenario map as a designer leaves it: round, seeded, with start positions on land (column
// 25, row 10), at sea (column 3, row 7) and outside the map (column 45, row 2), road marks
// (0x08) on every tile and the start position's mark on its tile.
std::string scenarioMap() {
    MapBuilder old;
    old.width = kMapWidth;
    old.height = kMapHeight;
    old.shape = 0;
    old.seed = 12897;
    old.starts = starts({{50, 10}, {7, 7}, {-1, -1}, {-1, -1}, {90, 2}});
    old.terrain = [](int x, int y) {
        if (y == 5 && x == 25) return 0x42;  // grassland without special resource: unchanged
        if (y == 5 && x == 26) return 0x43;  // forest without special resource: repainted
        if (y == 5 && x == 5) return 0x4A;   // ocean without special resource: unchanged
        if (y == 5 && x == 6) return 0x49;   // jungle: repainted as ocean
        return land(x) ? 0x02 : 0x0A;
    };
    old.rest = std::string("\x08\0\0\0\xF0", 5);
    std::string bytes = old.bytes();
    bytes[tileAt(25, 10) + 1] = '\x02';
    return bytes;
}

// What the scenario map's settings make of the fresh map.
std::string keptMap(std::string map) {
    map.replace(6, 4, writeInt16(0) + writeInt16(12897));
    map.replace(14, 84, starts({{50, 10}, {7, 7}}));
    for (int row = 0; row < kMapHeight; ++row) {
        for (int column = 0; column < kMapWidth; ++column)
            map[tileAt(column, row) + 1] = '\x08';
    }
    map[tileAt(25, 5)] = '\x42';
    map[tileAt(26, 5) + 1] = '\0';
    map[tileAt(5, 5)] = '\x4A';
    map[tileAt(6, 5) + 1] = '\0';
    map[tileAt(25, 10) + 1] = '\x02';
    return map;
}

TEST(ReplacedMap, KeepsTheScenariosSettingsAndSaysWhat) {
    const std::string fresh = freshMap();
    RunFixture f;
    f.picture(coastPicture());
    f.directory.write("isle.mp", scenarioMap());
    ASSERT_EQ(f.makemap(), RunResult::done);
    EXPECT_EQ(f.host.questions.size(), 1u) << "the window asks before it overwrites";
    EXPECT_EQ(f.map(), keptMap(fresh));
    EXPECT_EQ(f.outcome.statusLines,
              (std::vector<std::string>{
                  "kept from the old isle.mp: 2 start positions, resource seed 12897, round world",
                  "start position 2 at column 3, row 7 lies on ocean; kept",
                  "start position 5 lies outside the 40 x 30 map; dropped",
              }));
}

// A replaced map the reader refuses gives the fresh map, and the run says why nothing was
// kept, in the Status window as on the command line; unless the fresh header was asked for.
TEST(ReplacedMap, WithoutSettingsToKeepGivesTheFreshMap) {
    const std::string fresh = freshMap();
    std::string damaged = scenarioMap();
    damaged.resize(damaged.size() - 6);
    std::string otherHeader = scenarioMap();
    otherHeader[4] = '\x01';  // the tile count no longer agrees with the size
    struct Case {
        const char* what;
        std::string old;
        bool fresh;
        std::string why;  // why nothing was kept, when it is said
    };
    const Case cases[] = {
        {"a map this tool made", fresh, false, ""},
        {"a map cut short", damaged, false,
         "it is shorter than its header says (40 x 30 tiles take 7298 bytes; the file has 7292)"},
        {"a header whose sizes disagree", otherHeader, false,
         "its header's sizes disagree (twice the width 80, height 30, tiles 1025)"},
        {"not a map at all", "a letter to the editor", false,
         "it is too short for a map's 98-byte header"},
        {"a scenario map, with the fresh header asked for", scenarioMap(), true, ""},
        {"a map cut short, with the fresh header asked for", damaged, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunFixture f;
        f.options.settings.fresh = c.fresh;
        f.picture(coastPicture());
        f.directory.write("isle.mp", c.old);
        ASSERT_EQ(f.makemap(), RunResult::done);
        EXPECT_EQ(f.map(), fresh);
        std::vector<std::string> said;
        if (!c.why.empty()) {
            said.push_back(
                "settings not kept from the old isle.mp, which could not be read as a "
                "map: " +
                c.why);
        }
        EXPECT_EQ(f.outcome.statusLines, said);
        EXPECT_EQ(f.host.added, said) << "the Status window's added lines";
    }
}

TEST(ReplacedMap, AnotherMapsSettingsAndTheCommandLinesOwnTakePrecedence) {
    const auto like = readMapSettings(scenarioMap());
    ASSERT_TRUE(like.has_value()) << like.error();
    RunFixture f;
    f.options.settings.from = *like;
    f.options.settings.fromName = "other.mp";
    f.options.settings.fromReplaced = false;
    f.options.settings.worldShape = 1;
    f.options.settings.resourceSeed = 0;
    f.picture(coastPicture());
    f.directory.write("isle.mp", std::string(3000, 'x'));  // not a map: nothing of it is kept
    ASSERT_EQ(f.makemap(), RunResult::done);
    std::string expected = keptMap(freshMap());
    expected.replace(6, 4, writeInt16(1) + writeInt16(0));
    EXPECT_EQ(f.map(), expected);
    ASSERT_FALSE(f.outcome.statusLines.empty());
    EXPECT_EQ(f.outcome.statusLines.front(), "taken from other.mp: 2 start positions");
}

TEST(ReplacedMap, ASmallerPictureDropsWhatLiesOutsideIt) {
    MapBuilder old;
    old.width = 60;
    old.height = 40;
    old.starts = starts({{2 * 39 + 1, 29}, {2 * 40 + 1, 29}, {2 * 39, 30}});
    old.terrain = [](int x, int) { return land(x) ? 0x42 : 0x0A; };
    RunFixture f;
    f.picture(coastPicture());
    f.directory.write("isle.mp", old.bytes());
    ASSERT_EQ(f.makemap(), RunResult::done);
    const std::string map = f.map();
    EXPECT_EQ(map.substr(14, 84), starts({{79, 29}}));
    EXPECT_EQ(map[tileAt(39, 29)], '\x42') << "the same place in the old map, by column and row";
    EXPECT_EQ(f.outcome.statusLines, (std::vector<std::string>{
                                         "kept from the old isle.mp: 1 start position",
                                         "start position 2 lies outside the 40 x 30 map; dropped",
                                         "start position 3 lies outside the 40 x 30 map; dropped",
                                     }));
}

// A slot with one negative coordinate holds a place no map has, said as one outside the map;
// only a slot negative in both is empty.
TEST(ReplacedMap, AStartPositionWithOneNegativeCoordinateIsDroppedAndSaid) {
    MapBuilder old;
    old.width = kMapWidth;
    old.height = kMapHeight;
    old.starts = starts({{-1, 5}, {50, 10}, {10, -1}, {-1, -1}, {-2, -7}, {-1, 0}});
    old.terrain = [](int x, int) { return land(x) ? 0x02 : 0x0A; };
    RunFixture f;
    f.picture(coastPicture());
    f.directory.write("isle.mp", old.bytes());
    ASSERT_EQ(f.makemap(), RunResult::done);
    EXPECT_EQ(f.map().substr(14, 84), starts({{-1, -1}, {50, 10}}));
    EXPECT_EQ(f.outcome.statusLines, (std::vector<std::string>{
                                         "kept from the old isle.mp: 1 start position",
                                         "start position 1 lies outside the 40 x 30 map; dropped",
                                         "start position 3 lies outside the 40 x 30 map; dropped",
                                         "start position 6 lies outside the 40 x 30 map; dropped",
                                     }));
}

TEST(ReadMapSettings, RefusesWhatTheMapReaderRefuses) {
    const auto settings = readMapSettings("");
    ASSERT_FALSE(settings.has_value());
    EXPECT_EQ(settings.error(), "the file is empty");
}

}  // namespace
}  // namespace quendral

// quendral-convert over scenario maps: what it keeps of them, the options that choose, and
// --report.
#include <gtest/gtest.h>

#include "format/byte_fields.h"
#include "support/bmp_builder.h"
#include "support/convert_program.h"
#include "support/map_builder.h"
#include "support/temp_dir.h"

namespace quendral {
namespace {

using testing::convert;
using testing::MapBuilder;
using testing::TemporaryDirectory;
using Result = testing::ProgramResult;

// Ocean on the left half, grassland (index 10) in two bands on the right: two landmasses.
std::string picture(int width = 40, int height = 30) {
    // Columns 20 to 28 and 31 to 39 are grassland, 9 columns each, so 9 × 30 = 270 tiles per band
    // and 540 of 1200 in all, which is 45% land. Columns 29 and 30 stay ocean, so the bands never
    // touch.
    return testing::patternPicture(
        width, height, [](int x, int) { return (x >= 20 && x <= 28) || x >= 31 ? 10 : 0; });
}

using testing::starts;

// A scenario map of the picture's size: round, seeded, start positions at columns 25, 30
// and 33 of rows 10 to 12.
std::string scenarioMap() {
    MapBuilder old;
    old.width = 40;
    old.height = 30;
    old.shape = 0;
    old.seed = 12897;
    // Start positions use doubled columns. 50 in even row 10 is column 25, 61 in odd row 11 is
    // column 30, and 66 in row 12 is column 33. Column 30 is in the ocean gap, which gives the
    // "lies on ocean" line below.
    old.starts = starts({{50, 10}, {61, 11}, {66, 12}});
    return old.bytes();
}

TEST(Scenario, ForceKeepsTheReplacedMapsSettingsAndSaysSo) {
    TemporaryDirectory directory;
    directory.write("isle.bmp", picture());
    directory.write("isle.mp", scenarioMap());
    // -f converts over the existing scenario map. The exit status stays 0 even though one kept
    // start position sits on ocean.
    const Result r = convert(directory, "-f isle.bmp");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err,
              "isle.bmp: kept from the old isle.mp: 3 start positions, resource seed 12897, round "
              "world\n"
              "isle.bmp: start position 2 at column 30, row 11 lies on ocean; kept\n");
    const std::string map = directory.read("isle.mp");
    // Bytes 6 to 9 hold the world shape and then the resource seed as little-endian 16-bit fields;
    // shape 0 is the round world set in scenarioMap.
    EXPECT_EQ(map.substr(6, 4), writeInt16(0) + writeInt16(12897));
    // Bytes 14 to 97, 84 bytes, hold the start positions and run to the end of the 98-byte header.
    EXPECT_EQ(map.substr(14, 84), starts({{50, 10}, {61, 11}, {66, 12}}));
}

// A scenario map one byte short, replaced: the map is made as ever, with the fresh header,
// and the one line says why nothing of the old map was kept.
TEST(Scenario, AReplacedMapTheReaderRefusesIsSaidAndStillReplaced) {
    TemporaryDirectory directory;
    directory.write("isle.bmp", picture());
    // A plain first conversion gives the exact bytes a fresh map of this picture has, to compare
    // against after the forced run.
    ASSERT_EQ(convert(directory, "-q isle.bmp").status, 0);
    const std::string fresh = directory.read("isle.mp");
    // 40 × 30 tiles take 98 + 6 × 1200 = 7298 bytes. Cutting the scenario map to 7297 makes the
    // reader refuse it.
    directory.write("isle.mp", scenarioMap().substr(0, fresh.size() - 1));
    const Result r = convert(directory, "-q -f isle.bmp");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "Done!  isle.mp has been created.\n");
    EXPECT_EQ(r.err,
              "isle.bmp: settings not kept from the old isle.mp, which could not be read as a map: "
              "it is shorter than its header says (40 x 30 tiles take 7298 bytes; the file has "
              "7297)\n");
    // Nothing of the unreadable map leaks in: the result equals the fresh map byte for byte.
    EXPECT_TRUE(directory.read("isle.mp") == fresh);
}

TEST(Scenario, OptionsChooseTheSettingsWithTheirOwnTakingPrecedence) {
    struct Case {
        std::string arguments;
        std::string shapeAndSeed;
        std::string starts;
        std::string err;
    };
    const std::string none = starts({});
    const std::string theirs = starts({{50, 10}, {61, 11}, {66, 12}});
    const std::string onOcean =
        "isle.bmp: start position 2 at column 30, row 11 lies on ocean; kept\n";
    // Each case lists its arguments, bytes 6 to 9, bytes 14 to 97 and the exact standard error. A
    // --world or --seed given on the command line wins and is left out of the kept-settings line.
    // The third case, for instance, gives flat shape 1 and seed 0 yet keeps like.mp's three
    // starts. --fresh ignores the scenario isle.mp and writes shape 1, seed 1 and no start
    // positions.
    const Case cases[] = {
        {"--fresh", writeInt16(1) + writeInt16(1), none, ""},
        {"--like like.mp", writeInt16(0) + writeInt16(12897), theirs,
         "isle.bmp: taken from like.mp: 3 start positions, resource seed 12897, round world\n" +
             onOcean},
        {"--like like.mp --world=flat --seed=0", writeInt16(1) + writeInt16(0), theirs,
         "isle.bmp: taken from like.mp: 3 start positions\n" + onOcean},
        {"--like like.mp --world flat --seed 32767", writeInt16(1) + writeInt16(32767), theirs,
         "isle.bmp: taken from like.mp: 3 start positions\n" + onOcean},
        {"--fresh --world round --seed 1", writeInt16(0) + writeInt16(1), none, ""},
        {"--world=round", writeInt16(0) + writeInt16(12897), theirs,
         "isle.bmp: kept from the old isle.mp: 3 start positions, resource seed 12897\n" + onOcean},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        TemporaryDirectory directory;
        directory.write("isle.bmp", picture());
        // With --like the old isle.mp is empty, so any settings can only come from like.mp. The
        // expected errors show the unreadable old map draws no complaint then.
        directory.write("isle.mp",
                        c.arguments.find("like") == std::string::npos ? scenarioMap() : "");
        directory.write("like.mp", scenarioMap());
        const Result r = convert(directory, c.arguments + " -f isle.bmp");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, c.err);
        const std::string map = directory.read("isle.mp");
        EXPECT_EQ(map.substr(6, 4), c.shapeAndSeed);
        EXPECT_EQ(map.substr(14, 84), c.starts);
    }
}

TEST(Scenario, ALikeMapTheReaderRefusesWritesNothing) {
    TemporaryDirectory directory;
    directory.write("isle.bmp", picture());
    directory.write("like.mp", "");
    const Result r = convert(directory, "--like like.mp isle.bmp");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "isle.bmp: Could not read like.mp as a map: the file is empty.\n");
    // Only the two input files remain: the failed read of like.mp stops isle.mp from being made at
    // all.
    EXPECT_EQ(directory.names(), (std::vector<std::string>{"isle.bmp", "like.mp"}));
}

TEST(Scenario, MisusedOptionsAreUsageErrors) {
    const std::string tryHelp = "\nTry 'quendral-convert --help'.\n";
    const std::string onlyConverting =
        "quendral-convert: --like, --fresh, --world and --seed go with converting pictures only.";
    const std::pair<std::string, std::string> cases[] = {
        {"--like like.mp --to-picture isle.mp", onlyConverting},
        {"--fresh --to-picture isle.mp", onlyConverting},
        {"--world round --template 40x30 new.bmp", onlyConverting},
        {"--seed=5 --template 40x30 new.bmp", onlyConverting},
        {"--like like.mp --fresh isle.bmp",
         "quendral-convert: --like and --fresh do not go together."},
        {"--world square isle.bmp",
         "quendral-convert: --world: 'square' is not a world shape; the shapes are round and "
         "flat."},
        {"--seed 32768 isle.bmp",
         "quendral-convert: --seed: '32768' is not a resource seed; seeds run from 0 to 32767 (0 "
         "and 1 let the game choose)."},
        {"--seed=-1 isle.bmp",
         "quendral-convert: --seed: '-1' is not a resource seed; seeds run from 0 to 32767 (0 and "
         "1 let the game choose)."},
        {"--seed= isle.bmp",
         "quendral-convert: --seed: '' is not a resource seed; seeds run from 0 to 32767 (0 and 1 "
         "let the game choose)."},
        {"isle.bmp --seed", "quendral-convert: --seed needs a number."},
    };
    for (const auto& [arguments, message] : cases) {
        SCOPED_TRACE(arguments);
        TemporaryDirectory directory;
        directory.write("isle.bmp", picture());
        const Result r = convert(directory, arguments);
        // Status 2 marks a usage error, and every message ends with the hint to try --help.
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, message + tryHelp);
        // A usage error writes no map.
        EXPECT_EQ(directory.names(), std::vector<std::string>{"isle.bmp"});
    }
}

TEST(Scenario, ReportTellsOfWrittenAndExistingMaps) {
    TemporaryDirectory directory;
    directory.write("isle.bmp", picture());
    Result r = convert(directory, "--report isle.bmp");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string block =
        "isle.mp: 40 x 30, 1200 tiles, flat world\n"
        "  land: 45.0% (540 tiles)\n"
        "  desert: 0.0% (0)\n"
        "  plains: 0.0% (0)\n"
        "  grassland: 45.0% (540)\n"
        "  forest: 0.0% (0)\n"
        "  hills: 0.0% (0)\n"
        "  mountains: 0.0% (0)\n"
        "  tundra: 0.0% (0)\n"
        "  glacier: 0.0% (0)\n"
        "  swamp: 0.0% (0)\n"
        "  jungle: 0.0% (0)\n"
        "  ocean: 55.0% (660)\n"
        "  rivers: 0 tiles\n"
        "  landmasses: 2; largest 270, 270\n";
    // "Done!  isle.mp has been created." is 32 characters, so its newline is at index 32 and the
    // report block starts at 33.
    EXPECT_EQ(r.out.substr(0, 32), "Done!  isle.mp has been created.");
    EXPECT_EQ(r.out.substr(33, block.size()), block);
    EXPECT_EQ(r.err, "");

    // Reporting an existing map prints the same block as the conversion, with no Done! line before
    // it.
    r = convert(directory, "--report isle.mp");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, block.size()), block);

    directory.write("sea.bmp", testing::uniformPicture(40, 30, 0));
    r = convert(directory, "-q sea.bmp");
    EXPECT_EQ(r.status, 0);
    // The no-land warning comes from converting alone, without --report.
    EXPECT_EQ(r.err, "sea.bmp: warning: no land\n") << "warned whether or not --report is given";
    // isle.mp already exists from the first run and -f is missing, so that conversion fails with
    // status 1. sea.mp's report still comes first, and its warning line is 25 characters.
    r = convert(directory, "--report sea.mp isle.bmp");
    EXPECT_EQ(r.status, 1) << "isle.mp is kept without --force";
    EXPECT_EQ(r.err.substr(0, 25), "sea.mp: warning: no land\n");

    // "not a map" is 9 bytes, far short of the 98-byte header, and the reader's reason is given
    // after the file name.
    directory.write("bad.mp", "not a map");
    r = convert(directory, "--report bad.mp");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "bad.mp: Could not read bad.mp as a map: it is too short for a map's 98-byte "
              "header.\n");
}

// A real-size scenario map, its picture painted on nowhere, converted over it: everything the
// picture can say comes back.
TEST(Scenario, ToPictureAndBackKeepsTheHeaderAndEveryTileThePictureCanSay) {
    MapBuilder game;
    game.width = 108;
    game.height = 92;
    game.shape = 0;
    game.seed = 4242;
    std::vector<std::pair<int, int>> places;
    // Slot s sits at doubled x 2 × (5s + 3) + s mod 2 in row 4s + s mod 2, so odd rows get odd
    // doubled x. Slot 1 is doubled x 17 in row 5, column 8. Slot 20 is doubled x 206 in row 80,
    // column 103, still inside 108 × 92.
    for (int slot = 0; slot < 21; ++slot)
        places.emplace_back(2 * (5 * slot + 3) + slot % 2, 4 * slot + slot % 2);
    game.starts = starts(places);
    const auto terrain = [](int x, int y) {
        const int code = (x * 7 + y * 5 + x * y) % 16;  // 11 to 15 too, which no terrain has
        const int river = (x + y) % 3 == 0 ? 0x80 : 0;
        const int noResource = (x * y) % 5 == 0 ? 0x40 : 0;
        return code | river | noResource;
    };
    game.terrain = terrain;
    // Five further bytes of each tile record.
    game.rest = std::string("\0\x11\x22\x33\xF0", 5);
    std::string bytes = game.bytes();
    // Records follow the 98-byte header, 6 bytes per tile, row by row: tile (1, 0) starts at 104
    // and tile (0, 1) at 746.
    const auto record = [](int x, int y) { return 98 + 6 * static_cast<std::size_t>(y * 108 + x); };
    for (const auto& [x, y] : places)
        bytes[record(x / 2, y) + 1] = '\x02';

    TemporaryDirectory directory;
    directory.write("game.mp", bytes);
    ASSERT_EQ(convert(directory, "--to-picture game.mp").status, 0);
    // Converting the picture back with -f lays its terrain over the original game.mp, so whatever
    // the picture does not carry must come from that old map.
    const Result r = convert(directory, "-f -q game.bmp");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string map = directory.read("game.mp");
    ASSERT_EQ(map.size(), bytes.size());
    // The whole header, with shape, seed and all 21 start positions, must come back unchanged.
    EXPECT_EQ(map.substr(0, 98), bytes.substr(0, 98));
    int compared = 0;
    for (int y = 0; y < 92; ++y) {
        for (int x = 0; x < 108; ++x) {
            const int code = terrain(x, y) & 0x0F;
            // Codes 11 to 15 and ocean with a river cannot be painted, so those tiles are skipped.
            // Every other tile's first two bytes must match in full, bit 0x40 and the changed
            // second byte included.
            if (code > 10 || (code == 10 && (terrain(x, y) & 0x80) != 0)) continue;
            ++compared;
            ASSERT_EQ(map.substr(record(x, y), 2), bytes.substr(record(x, y), 2)) << x << ", " << y;
        }
    }
    // More than 4968 tiles, half the map, must have been compared.
    EXPECT_GT(compared, 108 * 92 / 2);
}

}  // namespace
}  // namespace quendral

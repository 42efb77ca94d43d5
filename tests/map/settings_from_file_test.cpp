/*
 * Checks that readMapSettings on an open BufferedFile gives the same result as readMapSettings on
 * the file's whole bytes. The cases are a valid scenario map and several damaged or malformed
 * ones. Each case is written as old.mp, read both ways, and then either the refusal text or each
 * settings field must match.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "map/map_settings.h"
#include "platform/buffered_file.h"
#include "support/map_builder.h"
#include "support/temp_dir.h"

namespace quendral {
namespace {

using testing::MapBuilder;

// A map read from its file, taking only what a new map keeps, gives what the same bytes give
// read whole: the same settings, or the same clause for what is no map.
TEST(SettingsFromFile, AreThoseOfTheWholeBytes) {
    MapBuilder scenario;
    scenario.width = 151;
    scenario.height = 217;  // the largest map there is
    scenario.shape = 0;
    scenario.seed = 12897;
    scenario.starts = testing::starts({{4, 7}, {300, 216}});
    // Terrain bytes vary with both column and row, so a tile read from the wrong place shows up
    // when terrain is compared.
    scenario.terrain = [](int x, int y) { return (x * 7 + y * 13) % 256; };
    scenario.rest = "\x35\x7F\x01\x02\xF1";
    const std::string whole = scenario.bytes();
    MapBuilder lopsided;
    lopsided.width = 19;
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"a scenario", whole},
        {"one with bytes after its tiles", whole + std::string(500, '\x11')},
        {"one a byte short", whole.substr(0, whole.size() - 1)},
        {"one cut inside its header", whole.substr(0, 60)},
        {"an empty file", ""},
        {"one whose sizes disagree", whole.substr(0, 4) + "\x01\x02" + whole.substr(6)},
        {"one outside the limits", lopsided.bytes()},
    };
    // One directory serves all cases: each write replaces old.mp before it is opened.
    testing::TemporaryDirectory directory;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto fromBytes = readMapSettings(c.bytes);
        auto file = platform::BufferedFile::openForReading(directory.write("old.mp", c.bytes));
        ASSERT_TRUE(file);
        const auto fromFile = readMapSettings(*file);
        // Both reads must agree on whether the bytes are a map before anything else is compared.
        ASSERT_EQ(fromFile.has_value(), fromBytes.has_value());
        if (!fromBytes) {
            // The file read's error is a variant. std::get throws unless it holds the text
            // alternative, so a failure that is not a refusal of the bytes fails this case.
            EXPECT_EQ(std::get<std::string>(fromFile.error()), fromBytes.error());
            continue;
        }
        EXPECT_EQ(fromFile->width, fromBytes->width);
        EXPECT_EQ(fromFile->height, fromBytes->height);
        EXPECT_EQ(fromFile->worldShape, fromBytes->worldShape);
        EXPECT_EQ(fromFile->resourceSeed, fromBytes->resourceSeed);
        for (std::size_t i = 0; i < fromBytes->starts.size(); ++i) {
            EXPECT_EQ(fromFile->starts[i].x, fromBytes->starts[i].x);
            EXPECT_EQ(fromFile->starts[i].y, fromBytes->starts[i].y);
        }
        // Terrain and improvements are compared whole, so every tile's bytes must agree, not only
        // the header fields.
        EXPECT_EQ(fromFile->terrain, fromBytes->terrain);
        EXPECT_EQ(fromFile->improvements, fromBytes->improvements);
    }
}

}  // namespace
}  // namespace quendral

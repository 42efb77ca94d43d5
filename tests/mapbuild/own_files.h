#pragma once

// What the tests of a run's own files share, on every system and where POSIX things are at
// hand: the picture, a look at the folder and the checks of a refused run.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "mapbuild/run.h"
#include "support/bmp_builder.h"
#include "support/map_builder.h"
#include "support/run_fixture.h"

namespace quendral::testing {

inline std::string ownFilesPicture() {
    Bmp bmp;
    bmp.width = 40;
    bmp.height = 30;
    bmp.standardPalette();
    bmp.pixels = storedRows(8, 40, makeGrid(40, 30, [](int x, int y) { return (x + 2 * y) % 22; }));
    return bmp.bytes();
}

// Everything in the folder, with what each file or link holds.
inline std::map<std::string, std::string> snapshot(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = nameOf(entry.path().filename());
        if (entry.is_symlink()) {
            out[name] = "-> " + nameOf(fs::read_symlink(entry.path()));
        } else if (entry.is_regular_file()) {
            out[name] = TemporaryDirectory::readFile(nameOf(entry.path()));
        } else {
            out[name] = "(special)";
        }
    }
    return out;
}

inline std::map<std::string, std::string> snapshot(const TemporaryDirectory& directory) {
    return snapshot(directory.path());
}

// A grid file that `make` puts in the run's way beside the user's notes and old map: the
// run is refused, says why and leaves the folder as it was. `link`: refused as a link or a
// special file rather than by its content.
inline void expectGridLeftAlone(const std::function<void(const TemporaryDirectory&)>& make,
                                bool link) {
    RunFixture f;
    f.picture(ownFilesPicture());
    f.directory.write("notes.txt", "the user's notes");
    f.directory.write("isle.mp", "the user's old map");
    make(f.directory);
    const auto before = snapshot(f.directory);
    EXPECT_EQ(f.makemap(), RunResult::refused);
    EXPECT_EQ(snapshot(f.directory), before);
    ASSERT_EQ(f.host.messages.size(), 1u);
    EXPECT_EQ(f.host.messages[0].title, "Error!");
    const std::string& text = f.host.messages[0].text;
    EXPECT_EQ(text.rfind(f.directory.file("isle.DAT"), 0), 0u) << text;
    EXPECT_NE(text.find(link ? "is a link or a special file" : "is not a grid file"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Move or rename it"), std::string::npos) << text;
}

// A picture that `make` puts in place of isle.bmp is refused at once as not a regular file.
inline void expectPictureRefused(const std::function<void(const std::string&)>& make) {
    RunFixture f;
    const std::string path = f.directory.file("isle.bmp");
    make(path);
    f.filename = "isle.bmp";
    EXPECT_EQ(f.makemap(), RunResult::refused);
    EXPECT_EQ(
        f.host.messages,
        (std::vector<Shown>{{path + " is not a regular file.  Conversion aborted.", "Error!"}}));
    EXPECT_EQ(f.directory.names(), std::vector<std::string>{"isle.bmp"});
}

// A scenario map of the picture's size as a designer leaves it: round, seeded, two start
// positions and a road mark (0x08) on every tile, the picture's own terrain included.
inline std::string ownFilesScenarioMap() {
    MapBuilder old;
    old.width = 40;
    old.height = 30;
    old.shape = 0;
    old.seed = 12897;
    old.starts = starts({{50, 10}, {61, 11}});
    old.rest = std::string("\x08\0\0\0\xF0", 5);
    return old.bytes();
}

// A map in isle.mp's place that `make` gives no settings: the run still replaces it, once the
// window has asked, with the map the picture gives on its own, leaves every other file as it
// was, and says first, in the Status window's added lines, "settings not kept from the old
// isle.mp" and `why`.
inline void expectNothingKept(const std::function<void(RunFixture&)>& make,
                              const std::string& why) {
    RunFixture alone;
    alone.picture(ownFilesPicture());
    ASSERT_EQ(alone.makemap(), RunResult::done);
    RunFixture f;
    f.picture(ownFilesPicture());
    make(f);
    auto others = snapshot(f.directory);
    others.erase("isle.mp");
    f.host.answers = {true};
    ASSERT_EQ(f.makemap(), RunResult::done) << (f.outcome.refusal ? f.outcome.refusal->text : "");
    EXPECT_EQ(f.host.questions.size(), 1u);
    EXPECT_TRUE(f.map() == alone.map()) << "nothing of the old map is carried over";
    auto after = snapshot(f.directory);
    after.erase("isle.mp");
    EXPECT_EQ(after, others) << "what a link led to is left as it was";
    // The line, then what the run says of any map the picture gives.
    std::vector<std::string> added{"settings not kept from the old isle.mp" + why};
    added.insert(added.end(), alone.host.added.begin(), alone.host.added.end());
    EXPECT_EQ(f.host.added, added);
}

}  // namespace quendral::testing

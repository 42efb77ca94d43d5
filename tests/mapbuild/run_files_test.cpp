/*
 * Tests how one picture or map path yields the five paths a run uses (base, picture, map, grid and
 * preview) and how a path is recognised as a picture or a map by its extension. Both tests are
 * tables of cases, and each failure is labelled with the path it came from.
 */
#include "mapbuild/run_files.h"

#include <gtest/gtest.h>

namespace quendral {
namespace {

// Every file is named after the path without its extension, the given path keeping its own
// spelling; the extension cut is the path's last characters, whatever they are.
TEST(RunFiles, NamedBesideThePictureOrTheMap) {
    // The expected paths for one input; map selects filesOfMap over filesOfPicture.
    struct Case {
        std::string path;
        bool map;
        RunFiles files;
    };
    // Picture paths lose their last four characters and map paths their last three, whatever those
    // characters are. So "isle.png" still gives base "isle", and the three-character "bmp" gives
    // an empty base. The path that was given keeps its own case, while the derived names take the
    // fixed spellings ".bmp", ".mp" and ".DAT".
    const Case cases[] = {
        {"isle.bmp", false, {"isle", "isle.bmp", "isle.mp", "isle.DAT", "isle.preview.png"}},
        {"C:\\maps\\ISLE.BMP",
         false,
         {"C:\\maps\\ISLE", "C:\\maps\\ISLE.BMP", "C:\\maps\\ISLE.mp", "C:\\maps\\ISLE.DAT",
          "C:\\maps\\ISLE.preview.png"}},
        {"old.bmp/isle.bmp.bmp",
         false,
         {"old.bmp/isle.bmp", "old.bmp/isle.bmp.bmp", "old.bmp/isle.bmp.mp", "old.bmp/isle.bmp.DAT",
          "old.bmp/isle.bmp.preview.png"}},
        {"isle.png", false, {"isle", "isle.png", "isle.mp", "isle.DAT", "isle.preview.png"}},
        {"bmp", false, {"", "bmp", ".mp", ".DAT", ".preview.png"}},
        {"isle.mp", true, {"isle", "isle.bmp", "isle.mp", "isle.DAT", "isle.preview.png"}},
        {"maps/ISLE.MP",
         true,
         {"maps/ISLE", "maps/ISLE.bmp", "maps/ISLE.MP", "maps/ISLE.DAT", "maps/ISLE.preview.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Each field is compared on its own, so a failure names the one path that differs.
        const RunFiles files = c.map ? filesOfMap(c.path) : filesOfPicture(c.path);
        EXPECT_EQ(files.base, c.files.base);
        EXPECT_EQ(files.picture, c.files.picture);
        EXPECT_EQ(files.map, c.files.map);
        EXPECT_EQ(files.grid, c.files.grid);
        EXPECT_EQ(files.preview, c.files.preview);
    }
}

// The extension must end the path and follow a dot. ".bmp" alone counts as a picture, but
// "isle.bmpx", "isle_bmp" and a bare "bmp" do not. A path with a second extension is judged by its
// last one only.
TEST(RunFiles, PicturesAndMapsKnownByTheirExtensionInAnyCase) {
    struct Case {
        std::string path;
        bool picture;
        bool map;
    };
    const Case cases[] = {
        {"isle.bmp", true, false},   {"maps/ISLE.BMP", true, false},
        {"isle.bMp", true, false},   {".bmp", true, false},
        {"isle.bmpx", false, false}, {"isle_bmp", false, false},
        {"bmp", false, false},       {"", false, false},
        {"isle.mp", false, true},    {"isle.bmp.MP", false, true},
        {"isle.mpx", false, false},  {"isle.dat", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(namesPicture(c.path), c.picture) << c.path;
        EXPECT_EQ(namesMap(c.path), c.map) << c.path;
    }
}

}  // namespace
}  // namespace quendral

// Every file of the public BMP test corpus, good, questionable and bad, through the real
// program: each either becomes a map or is refused with a message, and nothing is left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "format/byte_fields.h"
#include "support/convert_program.h"
#include "support/map_warnings.h"
#include "support/picture_size.h"

namespace quendral {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryDirectory;

// A file marked kConverts becomes a map with no message of its own.
const std::string kConverts;
// A file marked kEndsEarly still converts, but this line appears on standard error; the test
// treats the file as converting.
const std::string kEndsEarly = "the picture ends early; the missing pixels were read as 0.";
const std::string kNotValid = "Not a valid Bitmap file.";
const std::string kWidthAbove = "BMP width is greater than 500.  Conversion aborted.";
const std::string kWidthBelow = "BMP width is less than 20.  Conversion aborted.";
const std::string kHeightBelow = "BMP height is less than 20.  Conversion aborted.";
// A picture stored top down has a negative height; a line of its own says how to save it.
const std::string kTopDown = kHeightBelow +
                             "\npicture.bmp: The picture is stored top down (its height is "
                             "negative).  Open it in a paint program and save it again as a BMP: "
                             "GIMP, MS Paint and ImageMagick store it bottom up, as QUENDRAL "
                             "reads it.";

// kSave and kAborted end every refusal built below, so a change to the program's wording needs to
// be made here only once.
const std::string kSave = ": save the picture as a 256-colour or 24-bit Windows BMP";
const std::string kAborted = ".  Conversion aborted.";

// GIMP 2.10's exports with colour masks have a 56-byte header, which the refusal says.
std::string header(int bytes) {
    // For example, header(64) gives "BMP info header of 64 bytes is not supported" followed by
    // kSave and kAborted; only a size of 56 inserts the parenthesis.
    const std::string by = bytes == 56 ? " (GIMP 2.10's RGB565 and RGBA exports)" : "";
    return "BMP info header of " + std::to_string(bytes) + " bytes" + by + " is not supported" +
           kSave + kAborted;
}
// For example, depth(16) gives "BMP with 16 bits per pixel is not supported", then kSave, "
// without transparency" and kAborted.
std::string depth(int bits) {
    return "BMP with " + std::to_string(bits) + " bits per pixel is not supported" + kSave +
           " without transparency" + kAborted;
}
// Colour masks, compression 3, are what ImageMagick and GIMP write by default in some cases.
std::string compression(int kind) {
    // Only kind 3 adds the parenthesis; compression(4) gives "BMP compression 4 is not supported",
    // then kSave, the accepted forms and kAborted.
    const std::string by = kind == 3 ? " (colour masks, which ImageMagick writes for a picture "
                                       "with transparency and GIMP for 16- and 32-bit exports)"
                                     : "";
    return "BMP compression " + std::to_string(kind) + by + " is not supported" + kSave +
           ", uncompressed or run-length encoded, without colour masks" + kAborted;
}

// What becomes of each file: a map, or the refusal shown.
const std::map<std::string, std::string> kExpected = {
    {"b/badbitcount.bmp", depth(30000)},
    {"b/badbitssize.bmp", kConverts},
    {"b/baddens1.bmp", kConverts},
    {"b/baddens2.bmp", kConverts},
    {"b/badfilesize.bmp", kConverts},
    {"b/badheadersize.bmp", header(66)},
    {"b/badpalettesize.bmp", kNotValid},
    {"b/badplanes.bmp", kConverts},
    {"b/badrle.bmp", kConverts},
    {"b/badrle4.bmp", kConverts},
    {"b/badrle4bis.bmp", kConverts},
    {"b/badrle4ter.bmp", kConverts},
    {"b/badrlebis.bmp", kConverts},
    {"b/badrleter.bmp", kConverts},
    {"b/badwidth.bmp", kWidthBelow},
    {"b/pal8badindex.bmp", kConverts},
    {"b/reallybig.bmp", kWidthAbove},
    {"b/rgb16-880.bmp", compression(3)},
    {"b/rletopdown.bmp", kTopDown},
    {"b/shortfile.bmp", kEndsEarly},
    {"g/pal1.bmp", kConverts},
    {"g/pal1bg.bmp", kConverts},
    {"g/pal1wb.bmp", kConverts},
    {"g/pal4.bmp", kConverts},
    {"g/pal4gs.bmp", kConverts},
    {"g/pal4rle.bmp", kConverts},
    {"g/pal8-0.bmp", kConverts},
    {"g/pal8.bmp", kConverts},
    {"g/pal8gs.bmp", kConverts},
    {"g/pal8nonsquare.bmp", kConverts},
    {"g/pal8os2.bmp", kConverts},
    {"g/pal8rle.bmp", kConverts},
    {"g/pal8topdown.bmp", kTopDown},
    {"g/pal8v4.bmp", kConverts},
    {"g/pal8v5.bmp", kConverts},
    {"g/pal8w124.bmp", kConverts},
    {"g/pal8w125.bmp", kConverts},
    {"g/pal8w126.bmp", kConverts},
    {"g/rgb16-565.bmp", compression(3)},
    {"g/rgb16-565pal.bmp", compression(3)},
    {"g/rgb16.bmp", depth(16)},
    {"g/rgb16bfdef.bmp", compression(3)},
    {"g/rgb24.bmp", kConverts},
    {"g/rgb24pal.bmp", kConverts},
    {"g/rgb32.bmp", depth(32)},
    {"g/rgb32bf.bmp", compression(3)},
    {"g/rgb32bfdef.bmp", compression(3)},
    {"q/pal1huffmsb.bmp", header(64)},
    {"q/pal1p1.bmp", kConverts},
    {"q/pal2.bmp", depth(2)},
    {"q/pal2color.bmp", depth(2)},
    {"q/pal4rlecut.bmp", kConverts},
    {"q/pal4rletrns.bmp", kConverts},
    {"q/pal8offs.bmp", kConverts},
    {"q/pal8os2-hs.bmp", kConverts},
    {"q/pal8os2-sz.bmp", kConverts},
    {"q/pal8os2sp.bmp", kEndsEarly},
    {"q/pal8os2v2-16.bmp", header(16)},
    {"q/pal8os2v2-40sz.bmp", kConverts},
    {"q/pal8os2v2-sz.bmp", header(64)},
    {"q/pal8os2v2.bmp", header(64)},
    {"q/pal8oversizepal.bmp", kConverts},
    {"q/pal8rlecut.bmp", kConverts},
    {"q/pal8rletrns.bmp", kConverts},
    {"q/rgb16-231.bmp", compression(3)},
    {"q/rgb16-3103.bmp", compression(3)},
    {"q/rgb16faketrns.bmp", depth(16)},
    {"q/rgb24jpeg.bmp", compression(4)},
    {"q/rgb24largepal.bmp", kConverts},
    {"q/rgb24lprof.bmp", kConverts},
    {"q/rgb24png.bmp", compression(5)},
    {"q/rgb24rle24.bmp", header(64)},
    {"q/rgb32-111110.bmp", compression(3)},
    {"q/rgb32-7187.bmp", compression(3)},
    {"q/rgb32-xbgr.bmp", compression(3)},
    {"q/rgb32fakealpha.bmp", depth(32)},
    {"q/rgb32h52.bmp", header(52)},
    {"q/rgba16-1924.bmp", compression(3)},
    {"q/rgba16-4444.bmp", compression(3)},
    {"q/rgba16-5551.bmp", compression(3)},
    {"q/rgba32-1.bmp", compression(3)},
    {"q/rgba32-1010102.bmp", compression(3)},
    {"q/rgba32-2.bmp", compression(3)},
    {"q/rgba32-61754.bmp", compression(3)},
    {"q/rgba32-81284.bmp", compression(3)},
    {"q/rgba32abf.bmp", compression(6)},
    {"q/rgba32h56.bmp", header(56)},
    {"q/rgba64.bmp", depth(64)},
};

TEST(BmpSuite, EveryFileBecomesAMapOrIsRefusedCleanly) {
    // QUENDRAL_BMPSUITE is the corpus folder passed in by the build; if the folder is absent, the
    // test stops at once.
    const fs::path suite{QUENDRAL_BMPSUITE};
    ASSERT_TRUE(fs::exists(suite)) << "no BMP corpus at " << suite;
    std::size_t seen = 0;
    for (const auto& entry : fs::recursive_directory_iterator(suite)) {
        // Only .bmp files are tested and counted in seen; anything else in the corpus is skipped.
        if (entry.path().extension() != ".bmp") continue;
        ++seen;
        // The relative name in generic form uses forward slashes on every platform, so
        // "g/pal8.bmp" matches its key in kExpected.
        const std::string name = fs::relative(entry.path(), suite).generic_string();
        SCOPED_TRACE(name);
        const auto expected = kExpected.find(name);
        // A corpus file missing from the table fails here; a table entry with no file is caught by
        // the count at the end.
        ASSERT_NE(expected, kExpected.end()) << "a new corpus file: add it to the table";

        // Each file gets a fresh directory, so no map or other file from one run is seen by the
        // next.
        TemporaryDirectory directory;
        const std::string bytes = TemporaryDirectory::readFile(testing::nameOf(entry.path()));
        // Copying every file to the same name makes each message begin with "picture.bmp: " and
        // names the map picture.mp.
        directory.write("picture.bmp", bytes);
        const testing::ProgramResult r = testing::convert(directory, "-q picture.bmp");
        // A status of -1 means the program was stopped rather than ending on its own; r.why says
        // why.
        ASSERT_NE(r.status, -1) << "the program did not end by itself: " << r.why;
        const int status = r.status;
        const std::string& out = r.out;
        const std::string& err = r.err;

        if (expected->second == kConverts || expected->second == kEndsEarly) {
            EXPECT_EQ(status, 0) << err;
            EXPECT_EQ(out, "Done!  picture.mp has been created.\n");
            // With the map warnings removed, a converting file leaves nothing on standard error,
            // or only the early-end line when it is marked kEndsEarly.
            EXPECT_EQ(testing::withoutMapWarnings(err),
                      expected->second.empty() ? "" : "picture.bmp: " + kEndsEarly + "\n");
            EXPECT_EQ(directory.names(), (std::vector<std::string>{"picture.bmp", "picture.mp"}));
            // The map size follows the size declared in the header: 98 bytes plus 6 per tile, so a
            // 40 by 30 picture gives 98 + 7200 = 7298 bytes.
            const auto [width, height] = testing::declaredSize(bytes);
            EXPECT_EQ(directory.read("picture.mp").size(),
                      98u + 6u * static_cast<unsigned>(width * height));
        } else {
            // A refusal exits with 1, prints nothing on standard output and exactly one line on
            // standard error, and leaves only the picture in the directory.
            EXPECT_EQ(status, 1);
            EXPECT_EQ(out, "");
            EXPECT_EQ(err, "picture.bmp: " + expected->second + "\n");
            EXPECT_EQ(directory.names(), std::vector<std::string>{"picture.bmp"});
        }
        // In both branches, the picture's bytes must still match what was copied in.
        EXPECT_EQ(directory.read("picture.bmp"), bytes) << "the picture must stay as it was";
    }
    // Together with the lookup above, this equal count makes every table entry match exactly one
    // corpus file.
    EXPECT_EQ(seen, kExpected.size());
}

// The corpus stores some pictures more than once, in other encodings or header forms.
TEST(BmpSuite, OnePictureInAnyEncodingGivesOneMap) {
    const fs::path suite{QUENDRAL_BMPSUITE};
    ASSERT_TRUE(fs::exists(suite)) << "no BMP corpus at " << suite;
    // Each pair is one picture stored in two ways; the second must give a map byte for byte the
    // same as the first.
    const std::pair<std::string, std::string> twins[] = {
        {"g/pal8.bmp", "g/pal8rle.bmp"},         {"g/pal4.bmp", "g/pal4rle.bmp"},
        {"g/pal8.bmp", "g/pal8v4.bmp"},          {"g/pal8.bmp", "g/pal8v5.bmp"},
        {"g/pal8.bmp", "g/pal8os2.bmp"},         {"g/pal8.bmp", "q/pal8os2v2-40sz.bmp"},
        {"g/pal8.bmp", "q/pal8oversizepal.bmp"}, {"g/pal1.bmp", "g/pal1bg.bmp"},
    };
    // Converts one corpus file in a directory of its own and returns its map's bytes; the status
    // is checked but does not stop the loop.
    auto mapOf = [&suite](const std::string& name) {
        TemporaryDirectory directory;
        directory.write("picture.bmp", TemporaryDirectory::readFile((suite / name).string()));
        EXPECT_EQ(testing::convert(directory, "-q picture.bmp").status, 0) << name;
        return directory.read("picture.mp");
    };
    for (const auto& [first, second] : twins) {
        const std::string map = mapOf(first);
        // Requiring a non-empty map keeps the comparison from passing on two empty results.
        EXPECT_FALSE(map.empty());
        // Comparing with == inside EXPECT_TRUE reports only the two names on failure, not both
        // maps in full.
        EXPECT_TRUE(map == mapOf(second)) << first << " and " << second << " differ";
    }
}

}  // namespace
}  // namespace quendral

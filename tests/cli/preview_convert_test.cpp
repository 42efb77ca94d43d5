// --preview on every system: quendral-convert writes the PNG itself, in either style, sized as
// its style lays the map out. The header is read here as bytes, as no decoder is at hand on
// every system; the pixels are compared in the reference test and in windows.same_maps.
#include <gtest/gtest.h>

#include "support/bmp_builder.h"
#include "support/convert_program.h"
#include "support/temp_dir.h"

namespace quendral {
namespace {

// A PNG's size from its header: the signature, then the IHDR chunk's width and height.
std::pair<long, long> pngSize(const std::string& png) {
    const std::string signature = "\x89PNG\r\n\x1a\n";
    if (png.size() < 24 || png.compare(0, 8, signature) != 0 || png.compare(12, 4, "IHDR") != 0)
        return {-1, -1};
    const auto field = [&](std::size_t at) {
        long value = 0;
        for (std::size_t i = at; i < at + 4; ++i)
            value = value * 256 + static_cast<unsigned char>(png[i]);
        return value;
    };
    return {field(16), field(20)};
}

TEST(PreviewConvert, EachStyleWritesAPngOfItsSize) {
    struct Case {
        const char* option;
        std::pair<long, long> size;  // of a 20 x 50 tile map
    };
    for (const Case& c :
         {Case{"--preview", {16 * 20 + 8, 4 * 50 + 4}}, Case{"-p", {16 * 20 + 8, 4 * 50 + 4}},
          Case{"--preview=flat", {4 * 20, 4 * 50}}}) {
        SCOPED_TRACE(c.option);
        testing::TemporaryDirectory directory;
        directory.write("isle.bmp", testing::uniformPicture(20, 50, '\x03'));
        const testing::ProgramResult r =
            testing::convert(directory, std::string{"-q "} + c.option + " isle.bmp");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "Done!  isle.mp and isle.preview.png have been created.\n");
        EXPECT_EQ(directory.names(),
                  (std::vector<std::string>{"isle.bmp", "isle.mp", "isle.preview.png"}));
        EXPECT_EQ(pngSize(directory.read("isle.preview.png")), c.size);
    }
}

TEST(PreviewConvert, AMapIsDrawnBesideItAndAnUnreadableOneIsNot) {
    testing::TemporaryDirectory directory;
    directory.write("isle.bmp", testing::uniformPicture(20, 50, '\x03'));
    ASSERT_EQ(testing::convert(directory, "-q isle.bmp").status, 0);
    testing::ProgramResult r = testing::convert(directory, "-q --preview=flat isle.mp");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Done!  isle.preview.png has been created.\n");
    EXPECT_EQ(pngSize(directory.read("isle.preview.png")), (std::pair<long, long>{80, 200}));

    directory.write("broken.mp", "not a map");
    r = testing::convert(directory, "-q --preview broken.mp");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("broken.mp: Could not preview broken.mp: ", 0), 0u) << r.err;
    EXPECT_EQ(directory.names(),
              (std::vector<std::string>{"broken.mp", "isle.bmp", "isle.mp", "isle.preview.png"}));
}

}  // namespace
}  // namespace quendral

// The painting help of quendral-convert: the template picture and the map preview.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "cli/map_preview.h"
#include "format/byte_fields.h"
#include "mapbuild/map_file.h"
#include "palette/template_picture.h"
#include "palette/terrain_colours.h"
#include "preview/map_picture.h"
#include "support/bmp_builder.h"
#include "support/convert_program.h"
#include "support/map_warnings.h"
#include "support/painted_pattern.h"
#include "support/temp_dir.h"

namespace quendral {
namespace {

namespace fs = std::filesystem;
using testing::convert;
using testing::indexRgb;
using testing::pattern;
using testing::TemporaryDirectory;
using Result = testing::ProgramResult;

// In the flat style each tile is a kTile x kTile square.
constexpr int kTile = 4;  // preview pixels per tile

TEST(Template, WritesTheTemplateThatConvertsToOcean) {
    TemporaryDirectory directory;
    Result r = convert(directory, "--template 40x30 blank.bmp");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "blank.bmp: a 40 x 30 template, all ocean; paint it with the colours of its "
              "palette.\n");
    EXPECT_EQ(directory.read("blank.bmp"), palette::templatePicture({40, 30}));

    r = convert(directory, "-q blank.bmp");
    EXPECT_EQ(r.status, 0) << r.err;
    std::string ocean;
    for (int i = 0; i < 40 * 30; ++i)
        ocean += std::string("\x0A\0\0\0\0\xF0", 6);
    // The header, 84 bytes of 0xFF, then 40·30 = 1200 tiles of six bytes.
    EXPECT_EQ(directory.read("blank.mp"), mapHeader(40, 30) + std::string(84, '\xFF') + ocean);
}

TEST(Template, RefusesBadSizesAndNamesAndKeepsExistingFiles) {
    TemporaryDirectory directory;
    directory.write("mine.bmp", "mine");
    struct Case {
        std::string arguments;
        int status;
        std::string err;
    };
    // Sizes are checked per side (20 to 500) and by area (1000 to 32,767): 27 x 37 = 999 passes
    // the side limits but fails the area.
    const Case cases[] = {
        {"--template 600x10 a.bmp", 2,
         "quendral-convert: --template: a 600x10 picture cannot become a map: each side must be "
         "20 to 500 pixels.\n"},
        {"--template 27x37 a.bmp", 2,
         "quendral-convert: --template: a 27x37 picture cannot become a map: the area must be "
         "1000 to 32,767 pixels, and 27 x 37 is 999.\n"},
        {"--template big a.bmp", 2,
         "quendral-convert: --template: 'big' is not a size such as 50x80.\n"},
        {"--template 40x30 a.txt", 2,
         "quendral-convert: --template: a.txt does not end in .bmp.\n"},
        {"--template 40x30 a.bmp b.bmp", 2,
         "quendral-convert: --template takes one FILE.bmp, and no --preview or --report.\n"
         "Try 'quendral-convert --help'.\n"},
        {"--template 40x30 --report a.bmp", 2,
         "quendral-convert: --template takes one FILE.bmp, and no --preview or --report.\n"
         "Try 'quendral-convert --help'.\n"},
        {"--template 40x30 mine.bmp", 1,
         "mine.bmp: already exists; not replaced (use --force to replace it).\n"},
    };
    for (const Case& c : cases) {
        const Result r = convert(directory, c.arguments);
        EXPECT_EQ(r.status, c.status) << c.arguments;
        EXPECT_EQ(r.err, c.err) << c.arguments;
    }
    // No refused case wrote a.bmp or changed mine.bmp.
    EXPECT_EQ(directory.names(), std::vector<std::string>{"mine.bmp"});
    EXPECT_EQ(convert(directory, "-f --template 40x30 mine.bmp").status, 0);
    // 1078 bytes of file header, info header and 256-entry colour table (14 + 40 + 1024), then one
    // byte per pixel; 40 is a multiple of 4, so the rows carry no padding.
    EXPECT_EQ(directory.read("mine.bmp").size(), 1078u + 40 * 30);

    // A link leading nowhere is not followed to make a file at its end.
    fs::create_symlink(directory.file("elsewhere.bmp"), directory.file("linked.bmp"));
    EXPECT_EQ(convert(directory, "--template 40x30 linked.bmp").status, 1);
    EXPECT_FALSE(fs::exists(directory.file("elsewhere.bmp")));
    // With -f the link itself is replaced by a real file, and still nothing appears at its target.
    EXPECT_EQ(convert(directory, "-f --template 40x30 linked.bmp").status, 0);
    EXPECT_FALSE(fs::exists(directory.file("elsewhere.bmp")));
    EXPECT_FALSE(fs::is_symlink(directory.file("linked.bmp")));
}

TEST(Preview, EachTileIsASquareOfItsTerrainsColour) {
    TemporaryDirectory directory;
    directory.write("isle.bmp", pattern(100, 50));
    const Result r = convert(directory, "-q --preview=flat isle.bmp");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Done!  isle.mp and isle.preview.png have been created.\n");

    const QImage png(QString::fromStdString(directory.file("isle.preview.png")), "PNG");
    // 100 x 50 tiles at 4 pixels each: 400 x 200.
    ASSERT_EQ(png.size(), QSize(100 * kTile, 50 * kTile));
    struct Tile {
        int x, y, value;
    };
    // Values (x + 3y) mod 23: ocean, jungle with river, desert, a value past 21, grassland
    // and grassland with river, and the bottom right corner. Corners lie off the river mark.
    const Tile tiles[] = {{0, 0, 0},
                          {5, 0, 5},
                          {11, 0, 11},
                          {22, 0, 22},
                          {1, 3, 10},
                          {3, 3, 12},
                          {99, 49, (99 + 147) % 23}};
    // The four corners of each square, from (4x, 4y) to (4x + 3, 4y + 3); for (99, 49) the value
    // is 246 mod 23 = 16.
    for (const Tile& t : tiles) {
        for (auto [deltaX, deltaY] : {std::pair{0, 0}, std::pair{kTile - 1, 0},
                                      std::pair{0, kTile - 1}, std::pair{kTile - 1, kTile - 1}}) {
            EXPECT_EQ(png.pixel(t.x * kTile + deltaX, t.y * kTile + deltaY), indexRgb(t.value))
                << "tile " << t.x << "," << t.y << " pixel " << deltaX << "," << deltaY;
        }
    }
    // A value past 21 is expected to look exactly like value 0.
    EXPECT_EQ(indexRgb(22), indexRgb(0));
}

TEST(Preview, LooksLikeThePaintedTemplateInAnyPictureViewer) {
    TemporaryDirectory directory;
    ASSERT_EQ(convert(directory, "--template 30x40 isle.bmp").status, 0);
    std::string bmp = directory.read("isle.bmp");
    // Pixel bytes start at 1078; 37 is odd, so any 256 consecutive offsets give every byte value,
    // and the 1280 pixel bytes here span more than that.
    for (std::size_t i = 1078; i < bmp.size(); ++i)
        bmp[i] = static_cast<char>((i * 37) % 256);  // every index, also those past 21
    directory.write("isle.bmp", bmp);
    ASSERT_EQ(convert(directory, "-q -f --preview=flat isle.bmp").status, 0);

    // Qt's own BMP reader shows the colour table as every viewer does.
    const QImage viewed = QImage(QString::fromStdString(directory.file("isle.bmp")), "BMP")
                              .convertToFormat(QImage::Format_RGB32)
                              .scaled(30 * kTile, 40 * kTile);
    const QImage preview = QImage(QString::fromStdString(directory.file("isle.preview.png")), "PNG")
                               .convertToFormat(QImage::Format_RGB32);
    // The viewer image was scaled with Qt's default fast transformation, so each BMP pixel becomes
    // a plain 4 x 4 block like the preview's squares.
    ASSERT_FALSE(viewed.isNull());
    ASSERT_EQ(viewed.size(), preview.size());
    // The same but for the river mark: a row of river blue across each tile with a river.
    int marked = 0;
    for (int y = 0; y < preview.height(); ++y) {
        for (int x = 0; x < preview.width(); ++x) {
            // BMP rows are stored bottom up, and each 30-pixel row is padded to 32 bytes, so
            // preview row y reads BMP row 39 - y / 4.
            const auto index = static_cast<unsigned char>(
                bmp[1078 + static_cast<std::size_t>((39 - y / kTile) * 32 + x / kTile)]);
            // Indices at or past kTerrainKinds have no terrain byte and never carry a river.
            const bool river = index < kTerrainKinds && (kTerrainBytes[index] & 0x80) != 0;
            // Only row kRiverRow of a river tile's 4 rows turns blue; every other pixel must match
            // the viewer exactly.
            if (river && y % kTile == preview::kRiverRow) {
                ++marked;
                EXPECT_EQ(preview.pixel(x, y), qRgb(0, 96, 255)) << x << "," << y;
            } else {
                ASSERT_EQ(preview.pixel(x, y), viewed.pixel(x, y)) << x << "," << y;
            }
        }
    }
    // Proves the river branch ran at least once, so the blue mark was really checked.
    EXPECT_GT(marked, 0);
}

// The preview has a name of its own, so a painter's own isle.png is never touched; an
// earlier preview, or a link in its place, is replaced only with --force.
TEST(Preview, AnExistingPreviewIsReplacedOnlyWithForce) {
    for (const bool link : {false, true}) {
        SCOPED_TRACE(link ? "a link leading nowhere" : "an earlier preview");
        TemporaryDirectory directory;
        directory.write("isle.bmp", pattern(100, 50));
        directory.write("isle.png", "my drawing");
        if (link) {
            fs::create_symlink(directory.file("elsewhere.png"), directory.file("isle.preview.png"));
        } else {
            directory.write("isle.preview.png", "an old preview");
        }
        // The existing preview makes the whole picture skipped: no isle.mp appears either.
        Result r = convert(directory, "-q --preview isle.bmp");
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err,
                  "isle.bmp: isle.preview.png already exists; skipped (use --force to "
                  "replace it).\n");
        EXPECT_EQ(directory.names(),
                  (std::vector<std::string>{"isle.bmp", "isle.png", "isle.preview.png"}));

        // With -f the preview is written as a real PNG in place of the link or old file, and
        // isle.png keeps its bytes.
        r = convert(directory, "-q -f --preview isle.bmp");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_FALSE(fs::is_symlink(directory.file("isle.preview.png")));
        EXPECT_FALSE(
            QImage(QString::fromStdString(directory.file("isle.preview.png")), "PNG").isNull());
        EXPECT_EQ(directory.read("isle.png"), "my drawing");
        EXPECT_FALSE(fs::exists(directory.file("elsewhere.png")));
    }
}

TEST(Preview, APreviewThatCannotBeWrittenFailsTheRunButKeepsTheMap) {
    TemporaryDirectory directory;
    directory.write("isle.bmp", pattern(100, 50));
    // A directory at the preview's name makes writing it fail even with -f.
    fs::create_directory(directory.file("isle.preview.png"));
    const Result r = convert(directory, "-q -f --preview isle.bmp");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "Done!  isle.mp has been created.\n");  // the preview is not named
    // Map warnings are stripped first, so the error line must start the remaining text.
    EXPECT_EQ(testing::withoutMapWarnings(r.err).rfind(
                  "isle.bmp: Could not replace isle.preview.png: ", 0),
              0u)
        << r.err;
    // 100 x 50 = 5000 tiles of 6 bytes, after 98 bytes of header and 0xFF filler.
    EXPECT_EQ(directory.read("isle.mp").size(), 98u + 6 * 5000);
}

TEST(Preview, OnlyAFileThatHoldsTheTilesItsHeaderSaysIsDrawn) {
    const std::string tiles(6 * 20 * 50, '\x0A');
    const std::string map = mapHeader(20, 50) + std::string(84, '\xFF') + tiles;
    // Bytes after the tiles are ignored: both the exact size and a longer file are drawn.
    for (const std::string& good : {map, map + "data after the tiles"}) {
        const auto image = cli::previewImage(good, cli::PreviewStyle::flat);
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(QSize(image->width, image->height), QSize(20 * kTile, 50 * kTile));
    }

    std::string negative = map;
    // The first two bytes replaced by a negative 16-bit value.
    negative.replace(0, 2, writeInt16(-40));
    for (const std::string& bad :
         {map.substr(0, 60), map.substr(0, map.size() - 1), negative, std::string(98, '\0')}) {
        for (const auto style : {cli::PreviewStyle::flat, cli::PreviewStyle::game}) {
            const auto refused = cli::previewImage(bad, style);
            EXPECT_FALSE(refused.has_value()) << bad.size() << " bytes";
        }
    }
}

}  // namespace
}  // namespace quendral

/*
 * Fuzzes a whole run that replaces an existing map: arbitrary bytes become the old picture.mp, and
 * a picture painted from them is converted by index beside it in a private folder. The painting
 * keeps the old map's terrain where the bytes read as a map, and takes a size change and pixel
 * overrides from any bytes after its tiles. RepaintCheck::check writes both files, runs makemap
 * with a host that answers OK, then compares the folder and the new map's size, header, tiles,
 * status lines, report counts and previews with what the old bytes and the painting predict. One
 * folder, made by the constructor and removed by the destructor, serves every check.
 */
#include "repaint_check.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <numeric>
#include <vector>

#include "format/byte_fields.h"
#include "format/map_layout.h"
#include "map/map_counts.h"
#include "map/map_reader.h"
#include "map/map_warnings.h"
#include "mapbuild/random_source.h"
#include "mapbuild/run.h"
#include "preview/diamond_layout.h"
#include "preview/map_picture.h"
#include "preview/png_encoder.h"
#include "support/bmp_builder.h"

namespace quendral::fuzzing {
namespace {

namespace fs = std::filesystem;

// The run is given picture.bmp and its new map is then read as picture.mp, so the old bytes go
// under that name to be replaced.
constexpr const char* kPicture = "picture.bmp";
constexpr const char* kMap = "picture.mp";
constexpr int kOwnWidth = 40;
constexpr int kOwnHeight = 30;
constexpr std::size_t kSlots = 21;  // the header's start positions
constexpr std::size_t kStartsX = kMapHeaderBytes;
// Example: slot 3's x field lies at kMapHeaderBytes + 6 and its y field at kMapHeaderBytes + 42 +
// 6, two bytes each.
constexpr std::size_t kStartsY = kStartsX + 2 * kSlots;
constexpr unsigned char kOcean = 10;

[[noreturn]] void broken(const std::string& label, const std::string& promise) {
    std::fprintf(stderr, "%s: %s\n", label.c_str(), promise.c_str());
    std::abort();
}

// Answers OK to the question before a map is replaced, and counts what it was asked and told.
class AnsweringHost : public Host {
  public:
    // Keeps only the last message; a run that made its map must leave this empty.
    void message(std::string_view text, std::string_view) override { said = text; }
    // Always agrees, so the run goes on to replace the old file; check demands exactly one
    // question when the old file had bytes and none when it was empty.
    bool askOkCancel(std::string_view, std::string_view) override {
        ++questions;
        return true;
    }
    void showProgress() override {}
    void showPhase(std::string_view) override {}
    void hideProgress() override {}
    void updateprogress(float) override {}
    std::uint32_t random() override { return random_.next(); }

    int questions = 0;
    std::string said;

  private:
    RandomSource random_;
};

std::string makeFolder() {
    // /dev/shm, usually memory-backed on Linux, is used when it is a writable folder; otherwise
    // the system's temporary folder.
    std::string base = "/dev/shm";
    struct stat info {};
    if (::stat(base.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        ::access(base.c_str(), W_OK) != 0) {
        base = fs::temp_directory_path().string();
    }
    std::string name = base + "/quendral-repaint-XXXXXX";
    // mkdtemp fills in the X's in place, which is why it gets the string's own buffer.
    if (::mkdtemp(name.data()) == nullptr) broken(name, "cannot make a private folder");
    return name;
}

void writeFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) broken(path, "cannot write the file");
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

unsigned char byteAt(std::string_view bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]);
}

int fieldAt(std::string_view bytes, std::size_t at) {
    return readInt16(bytes.substr(at, 2));
}

// The map being replaced, when its bytes are one.
struct OldMap {
    // Set only when readMap accepts the bytes; otherwise the size stays 0 x 0 and has() is false
    // for every tile.
    bool readable = false;
    int width = 0;
    int height = 0;
    std::string_view bytes;

    bool has(int x, int y) const { return readable && x < width && y < height; }
    // Tile records run row by row from kTilesStart: on a 40-wide map, column 3 of row 2 is record
    // 83, at kTilesStart + 83 * kTileBytes.
    std::size_t at(int x, int y) const {
        return kTilesStart + kTileBytes * (static_cast<std::size_t>(y) * width + x);
    }
    unsigned char terrain(int x, int y) const { return byteAt(bytes, at(x, y)); }
    unsigned char improvements(int x, int y) const { return byteAt(bytes, at(x, y) + 1); }
    std::string_view recipe() const {
        // The bytes after the last row's records, which paint reads as its recipe; at(0, height)
        // is the first offset past the tiles.
        return readable ? bytes.substr(at(0, height)) : std::string_view{};
    }
};

OldMap oldMapOf(std::string_view bytes) {
    const auto map = readMap(bytes);
    if (!map) return {false, 0, 0, bytes};
    return {true, map->width, map->height, bytes};
}

// The picture painted over the old map: its size and each pixel's value, top row first.
struct Painting {
    int width = kOwnWidth;
    int height = kOwnHeight;
    std::vector<unsigned char> values;

    unsigned char value(int x, int y) const {
        return values[static_cast<std::size_t>(y) * width + x];
    }
};

Painting paint(const OldMap& old) {
    Painting painting;
    if (old.readable) {
        painting.width = old.width;
        painting.height = old.height;
    }
    const std::string_view recipe = old.recipe();
    if (!recipe.empty()) {
        // The recipe's first byte shifts the size by -8 to +7 a side, low nibble for width and
        // high nibble for height: 0x9A on 40 x 30 gives 42 x 31; a size outside the limits leaves
        // the old one.
        const unsigned char size = byteAt(recipe, 0);
        const int width = painting.width + (size & 0x0F) - 8;
        const int height = painting.height + (size >> 4) - 8;
        if (withinLimits(width, height)) {
            painting.width = width;
            painting.height = height;
        }
    }
    painting.values.resize(static_cast<std::size_t>(painting.width) * painting.height);
    for (int y = 0; y < painting.height; ++y) {
        for (int x = 0; x < painting.width; ++x) {
            // Tiles the old map has keep its terrain as a palette index; the others (new rows and
            // columns, or all of an unreadable map) get (x + 2y) modulo kTerrainKinds.
            painting.values[static_cast<std::size_t>(y) * painting.width + x] =
                static_cast<unsigned char>(old.has(x, y) ? terrainIndex(old.terrain(x, y))
                                                         : (x + 2 * y) % kTerrainKinds);
        }
    }
    // Each later group of three bytes overwrites one pixel: a low-byte-first tile number modulo
    // the pixel count, then any value 0 to 255. Example: 05 01 07 on 40 x 30 sets tile 261, column
    // 21 of row 6, to 7; a trailing short group is ignored.
    for (std::size_t at = 1; at + 3 <= recipe.size(); at += 3) {
        const std::size_t tile =
            (byteAt(recipe, at) | byteAt(recipe, at + 1) << 8) % painting.values.size();
        painting.values[tile] = byteAt(recipe, at + 2);
    }
    return painting;
}

// An 8-bit picture whose pixels are the painting's values, stored bottom row first.
std::string pictureOf(const Painting& painting) {
    testing::Bmp bmp;
    bmp.width = painting.width;
    bmp.height = painting.height;
    bmp.standardPalette();
    const std::size_t padding = (4 - painting.width % 4) % 4;
    // BMP rows are stored bottom row first, each padded to a multiple of four bytes: width 42
    // needs 2.
    for (int y = painting.height - 1; y >= 0; --y) {
        for (int x = 0; x < painting.width; ++x)
            bmp.pixels += static_cast<char>(painting.value(x, y));
        bmp.pixels.append(padding, '\0');
    }
    return bmp.bytes();
}

// The old start position in `slot`, or none.
std::pair<int, int> startOf(const OldMap& old, std::size_t slot) {
    if (!old.readable) return {-1, -1};
    return {fieldAt(old.bytes, kStartsX + 2 * slot), fieldAt(old.bytes, kStartsY + 2 * slot)};
}

bool fits(std::pair<int, int> start, int width, int height) {
    const auto [x, y] = start;
    // x counts half columns, so only x / 2 is bounded by the width: on a 40-wide map x = 79 fits
    // and x = 80 does not. Negative coordinates, including the -1 of an empty slot, never fit.
    return x >= 0 && y >= 0 && x / 2 < width && y < height;
}

// The header the new map must have: its size, and the old map's world shape, resource seed and
// the start positions that lie inside it.
std::string wantedHeader(const OldMap& old, int width, int height) {
    std::string head = mapHeader(width, height);
    // Bytes 6 to 9 of the old header, read elsewhere as the world-shape field at 6 and the
    // resource seed at 8, carry over to the new one.
    if (old.readable) head.replace(6, 4, old.bytes.substr(6, 4));
    std::string xs;
    std::string ys;
    for (std::size_t slot = 0; slot < kSlots; ++slot) {
        const auto start = startOf(old, slot);
        const bool kept = fits(start, width, height);
        xs += writeInt16(static_cast<std::int16_t>(kept ? start.first : -1));
        ys += writeInt16(static_cast<std::int16_t>(kept ? start.second : -1));
    }
    // All 21 x fields then all 21 y fields; check compares this with every byte before
    // kTilesStart.
    return head + xs + ys;
}

// Only a tile whose terrain the picture leaves as it was keeps the old map's terrain byte (with
// its no-special-resource mark) and improvements; every other tile is the terrain table's.
void checkTiles(std::string_view map, const OldMap& old, const Painting& painting,
                const std::string& label) {
    const TerrainTable table = terrainTable();
    for (int y = 0; y < painting.height; ++y) {
        for (int x = 0; x < painting.width; ++x) {
            const unsigned char value = painting.value(x, y);
            TileRecord want = table[value < kTerrainKinds ? value : 0];
            // Recipe values past the terrain kinds expect record 0. A tile counts as unchanged
            // when the old map has it and its terrain byte, with kNoResourceBit cleared, equals
            // the table's first byte; it then keeps the old terrain byte and improvements.
            const bool unchanged =
                old.has(x, y) && (old.terrain(x, y) & ~kNoResourceBit) == want[0];
            if (unchanged) {
                want[0] = old.terrain(x, y);
                want[1] = old.improvements(x, y);
            }
            // Offsets use the painting's width, since the new map has the picture's size, not the
            // old map's.
            const std::size_t at =
                kTilesStart + kTileBytes * (static_cast<std::size_t>(y) * painting.width + x);
            if (map.substr(at, kTileBytes) !=
                std::string_view{reinterpret_cast<const char*>(want.data()), kTileBytes}) {
                broken(label, "the tile at column " + std::to_string(x) + ", row " +
                                  std::to_string(y) +
                                  (unchanged ? " is unchanged but lost the old map's bytes"
                                             : " is repainted or new but is not the table's"));
            }
        }
    }
}

// What the run says it kept of a readable old map and dropped, a line each.
std::vector<std::string> wantedSettingsLines(const OldMap& old, std::string_view map, int width,
                                             int height) {
    std::vector<std::string> lines;
    if (!old.readable) return lines;
    int kept = 0;
    for (std::size_t slot = 0; slot < kSlots; ++slot)
        kept += fits(startOf(old, slot), width, height) ? 1 : 0;
    std::vector<std::string> parts;
    if (kept > 0) {
        parts.push_back(std::to_string(kept) +
                        (kept == 1 ? " start position" : " start positions"));
    }
    // The seed is read unsigned; seeds 0 and 1 are not reported.
    const int seed = static_cast<std::uint16_t>(fieldAt(old.bytes, 8));
    if (seed != 0 && seed != 1) parts.push_back("resource seed " + std::to_string(seed));
    if (fieldAt(old.bytes, 6) == 0) parts.push_back("round world");
    // Example: "kept from the old picture.mp: 2 start positions, resource seed 300, round world",
    // with parts left out as their conditions fail.
    if (!parts.empty()) {
        std::string line = std::string{"kept from the old "} + kMap + ": " + parts.front();
        for (std::size_t i = 1; i < parts.size(); ++i)
            line += ", " + parts[i];
        lines.push_back(line);
    }
    for (std::size_t slot = 0; slot < kSlots; ++slot) {
        const auto start = startOf(old, slot);
        const auto [x, y] = start;
        // A slot is empty only when both coordinates are negative; one negative coordinate counts
        // as a start that does not fit, and is reported dropped.
        if (x < 0 && y < 0) continue;
        const std::string name = "start position " + std::to_string(slot + 1);
        // Starts that fit are looked up on the new map at column x / 2; only those on ocean
        // terrain get a line, and they are kept.
        if (!fits(start, width, height)) {
            lines.push_back(name + " lies outside the " + std::to_string(width) + " x " +
                            std::to_string(height) + " map; dropped");
        } else if ((byteAt(map, kTilesStart +
                                    kTileBytes * (static_cast<std::size_t>(y) * width + x / 2)) &
                    kTerrainBits) == kOcean) {
            lines.push_back(name + " at column " + std::to_string(x / 2) + ", row " +
                            std::to_string(y) + " lies on ocean; kept");
        }
    }
    return lines;
}

// The counts --report takes of the map add up, and imply the warnings the run said, last.
void checkCounts(std::string_view map, const MapTiles& tiles, const std::vector<std::string>& said,
                 const std::vector<std::string>& before, bool unreadableOld,
                 const std::string& label) {
    const MapCounts counts = countMap(tiles);
    std::array<int, kTerrainCodes> terrains{};
    int rivers = 0;
    // Terrain codes are recounted from the tiles, with every code above kOcean counted in the
    // ocean bucket, and rivers by kRiverBit; land is every tile outside that bucket.
    for (const unsigned char terrain : tiles.terrain) {
        ++terrains[std::min<std::size_t>(terrain & kTerrainBits, kOcean)];
        rivers += (terrain & kRiverBit) != 0 ? 1 : 0;
    }
    const int land = static_cast<int>(tiles.terrain.size()) - terrains[kOcean];
    if (counts.terrains != terrains || counts.rivers != rivers || counts.land != land) {
        broken(label, "the report's terrain counts are not the map's");
    }
    if (counts.roundWorld != (fieldAt(map, 6) == 0)) broken(label, "the report's world shape");
    const auto& masses = counts.landmasses;
    // Landmasses must each be positive, sum to the land count and be in non-increasing order.
    if (std::accumulate(masses.begin(), masses.end(), 0) != land ||
        std::any_of(masses.begin(), masses.end(), [](int tiles) { return tiles <= 0; }) ||
        !std::is_sorted(masses.begin(), masses.end(), std::greater<>{})) {
        broken(label, "the landmasses do not add up to the land tiles, largest first");
    }
    if (counts.citySites < 0 || counts.citySites > land) broken(label, "more city sites than land");

    // Expected lines: the settings lines first, then the warnings mapWarnings derives from the
    // counts.
    std::vector<std::string> wanted = before;
    const std::vector<std::string> warnings = mapWarnings(counts);
    wanted.insert(wanted.end(), warnings.begin(), warnings.end());
    // A replaced file that is no map may be said in one line before the warnings.
    const bool saidOfOld = unreadableOld && said.size() == wanted.size() + 1 &&
                           said.front().rfind("warning: ", 0) != 0;
    // rfind at position 0 only tests a prefix, so the extra first line must not start with
    // "warning: "; with it, said from its second line on must equal the wanted lines, otherwise
    // said must equal them exactly.
    if (said != wanted &&
        !(saidOfOld && std::equal(wanted.begin(), wanted.end(), said.begin() + 1))) {
        std::string lines;
        for (const std::string& line : said)
            lines += "\n  " + line;
        broken(label, "the run said other lines than its settings and counts imply:" + lines);
    }
}

// Each style's preview has its size, colours for all its pixels, and encodes as a PNG of that
// size.
void checkPreview(const MapTiles& tiles, const std::string& label) {
    // Reads four bytes big-endian, as PNG stores the IHDR width at offset 16 and height at 20.
    const auto big = [](std::string_view png, std::size_t at) {
        return static_cast<int>(byteAt(png, at) << 24 | byteAt(png, at + 1) << 16 |
                                byteAt(png, at + 2) << 8 | byteAt(png, at + 3));
    };
    const preview::PixelSize game = preview::gamePreviewSize(tiles.width, tiles.height);
    const preview::PixelSize flat{preview::kPreviewTile * tiles.width,
                                  preview::kPreviewTile * tiles.height};
    for (const bool inGame : {true, false}) {
        const preview::IndexedPicture picture =
            inGame ? preview::gamePicture(tiles) : preview::flatPicture(tiles);
        const preview::PixelSize size = inGame ? game : flat;
        if (picture.width != size.width || picture.height != size.height ||
            picture.pixels.size() != static_cast<std::size_t>(size.width) * size.height) {
            broken(label, "a preview of the wrong size");
        }
        // Through a plain pointer: the vector's iterators are instrumented, at a tenth of the
        // fuzzer's time.
        std::uint8_t highest = 0;
        const std::uint8_t* pixels = picture.pixels.data();
        const std::size_t count = picture.pixels.size();
        for (std::size_t i = 0; i < count; ++i)
            highest = pixels[i] > highest ? pixels[i] : highest;
        // The highest pixel value must index the colour table, which may hold at most 256 colours.
        if (picture.colours.size() > 256 || highest >= picture.colours.size()) {
            broken(label, "a preview pixel outside its colour table");
        }
        const auto png = preview::encodePng(picture);
        if (!png) broken(label, "the preview does not encode: " + png.error());
        if (png->size() < 24 || png->compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
            big(*png, 16) != size.width || big(*png, 20) != size.height) {
            broken(label, "the preview's PNG is not of its size");
        }
    }
}

}  // namespace

RepaintCheck::RepaintCheck() : folder_(makeFolder()) {}

RepaintCheck::~RepaintCheck() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

void RepaintCheck::check(std::string_view oldBytes, const std::string& label) {
    const std::string picturePath = folder_ + "/" + kPicture;
    const std::string mapPath = folder_ + "/" + kMap;
    const OldMap old = oldMapOf(oldBytes);
    const Painting painting = paint(old);
    writeFile(picturePath, pictureOf(painting));
    writeFile(mapPath, oldBytes);

    AnsweringHost host;
    RunOptions options;
    // The painting's values are palette indices, so the run reads pixels by index without looking
    // at colours.
    options.pixelValues = PixelValues::indices;
    const RunOutcome outcome = makemap(host, picturePath, options);
    if (outcome.result != RunResult::done) {
        broken(label, "a picture in the limits was not converted: " +
                          (outcome.refusal ? outcome.refusal->text : std::string{"no reason"}));
    }
    if (!host.said.empty()) broken(label, "a message for a map that was made: " + host.said);
    if (host.questions != (oldBytes.empty() ? 0 : 1)) {
        broken(label, "not asked once before a map was replaced, or asked about an empty file");
    }
    // After the run the folder must hold only the picture and its map; any other file left behind
    // breaks the promise.
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder_))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    if (left != std::vector<std::string>{kPicture, kMap}) {
        std::string names;
        for (const std::string& name : left)
            names += " " + name;
        broken(label, "the folder holds" + names + ", not the picture and its map");
    }

    const std::string map = readFile(mapPath);
    const auto tiles = readMap(map);
    if (!tiles) broken(label, "the new map does not read back: " + tiles.error());
    // The map must end right after its tiles: no recipe or other trailing bytes carry over from
    // the old file.
    if (tiles->width != painting.width || tiles->height != painting.height ||
        map.size() != kTilesStart + kTileBytes * tiles->terrain.size()) {
        broken(label, "the new map is not of the picture's size");
    }
    if (map.substr(0, kTilesStart) != wantedHeader(old, painting.width, painting.height)) {
        broken(label, "the new map's header is not its size with the old map's settings");
    }
    checkTiles(map, old, painting, label);
    // unreadableOld is true only for a non-empty old file that readMap refused, the case that
    // allows an extra first line.
    checkCounts(map, *tiles, outcome.statusLines,
                wantedSettingsLines(old, map, painting.width, painting.height),
                !old.readable && !oldBytes.empty(), label);
    checkPreview(*tiles, label);
}

}  // namespace quendral::fuzzing

#include "mapbuild/map_file.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "format/byte_fields.h"
#include "mapbuild/bitmap_header.h"
#include "mapbuild/grid_file.h"

namespace quendral {
namespace {

// A grid field's number: the decimal number its text begins with, 0 when there is none.
long fieldvalue(std::string_view text) {
    // The grid's own fields: one to three digits.
    if (!text.empty() && text.size() <= 3) {
        long value = 0;
        std::size_t i = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            value = value * 10 + (text[i] - '0');
        if (i == text.size()) return value;
    }
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (value < 1'000'000'000) value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

Refusal damagedgrid(const RunState& st) {
    return {"The terrain grid file " + st.gridpath + " is damaged.  Conversion aborted.",
            std::string{kErrorTitle}};
}

// Why there was no next grid field: the file failed, or it ended.
Refusal nofield(const RunState& st, const Expected<bool, platform::FileError>& found) {
    return found ? damagedgrid(st) : filerefusal(found.error());
}

// Reads the next grid field into `field`, or gives the reason there is none.
Check nextfield(Run& run, std::string_view& field) {
    auto found = run.files.readfield(kGridInput, field);
    if (!found || !*found) return Unexpected{nofield(run.state, found)};
    return {};
}

struct GridSize {
    int width = 0;
    int height = 0;
};

// The grid's header line. Only a grid of a picture within the limits can come from a run.
Expected<GridSize, Refusal> readgridsize(Run& run) {
    std::string_view field;
    if (auto c = nextfield(run, field); !c) return Unexpected{c.error()};
    const long width = fieldvalue(field);
    if (auto c = nextfield(run, field); !c) return Unexpected{c.error()};
    const long height = fieldvalue(field);
    if (!withinLimits(width, height)) {
        return Unexpected{damagedgrid(run.state)};
    }
    return GridSize{static_cast<int>(width), static_cast<int>(height)};
}

// The tile records of one grid row, made before the row goes to the map in one write.
class RowRecords {
  public:
    RowRecords(const TerrainTable& table, int width)
        : width_(static_cast<std::size_t>(width)), bytes_(width_ * kTileBytes + kSpare, '\0') {
        for (std::size_t v = 0; v < records_.size(); ++v)
            std::memcpy(&records_[v], table[v < kTerrainKinds ? v : 0].data(), kTileBytes);
    }

    std::size_t width() const { return width_; }

    // The record of a cell's value in column x; a value outside the table gives terrain 0.
    void put(std::size_t x, long value) {
        const auto v = value >= 0 && value < kValues ? static_cast<unsigned>(value) : 0u;
        putrecord(bytes_.data() + x * kTileBytes, v);
    }

    // Where column 0's record goes, for readers that put a row's records in turn.
    char* start() { return bytes_.data(); }

    // Puts the record of value v (0 to 999) at `at`: one eight-byte copy, whose last two
    // bytes are the next record's, or spare.
    void putrecord(char* at, unsigned v) const {
        std::memcpy(at, &records_[v], sizeof records_[v]);
    }

    std::string_view bytes() const { return {bytes_.data(), width_ * kTileBytes}; }

  private:
    static constexpr long kValues = 1000;  // what a field of three digits can hold
    static constexpr std::size_t kSpare = sizeof(std::uint64_t) - kTileBytes;

    std::array<std::uint64_t, kValues> records_{};  // each record in its first six bytes
    std::size_t width_;
    std::string bytes_;
};

// What each byte adds to a three-character field's value as its first, second or third
// character: its digit's hundreds, tens or ones, and 0 for any other byte.
constexpr auto digittable(unsigned weight) {
    std::array<std::uint16_t, 256> values{};
    for (unsigned d = 0; d <= 9; ++d)
        values['0' + d] = static_cast<std::uint16_t>(d * weight);
    return values;
}
constexpr auto kHundreds = digittable(100);
constexpr auto kTens = digittable(10);
constexpr auto kOnes = digittable(1);

// Puts the record of the cell at `field` at `record`, when its field and the byte after it
// are exactly what the grid file writes for the value they read as.
bool plaincell(const char* field, const FieldTable& written, const RowRecords& records,
               char* record) {
    const auto* digits = reinterpret_cast<const unsigned char*>(field);
    const unsigned value = kHundreds[digits[0]] + kTens[digits[1]] + kOnes[digits[2]];
    if (std::memcmp(field, written[value].data(), 4) != 0) return false;
    records.putrecord(record, value);
    return true;
}

// A row as the grid file writes it, at the start of `bytes`, read at once: the row is plain
// when the grid file would have written exactly these bytes for the values its fields read
// as, which the field reader reads as those same values. Puts the records of its cells and
// yields the bytes the row takes with its empty line; false for a row of any other shape, or
// one that may not lie whole in `bytes`.
bool plainrow(std::string_view bytes, const GridLayout& layout, RowRecords& records,
              std::size_t& length) {
    const auto rowlength = static_cast<std::size_t>(layout.rowlen);
    if (layout.linelen == 0 || bytes.size() < rowlength) return false;  // no empty line
    const char* p = bytes.data();
    char* record = records.start();
    const auto width = static_cast<std::size_t>(layout.width);
    for (std::size_t x = 0; x < width;) {
        if (kLeadText != std::string_view{p, kLeadText.size()}) return false;
        p += kLeadText.size();
        const std::size_t last = std::min<std::size_t>(x + kLineCells, width) - 1;
        for (; x < last; ++x, p += 4, record += kTileBytes) {
            if (!plaincell(p, kCellFields, records, record)) return false;
        }
        if (!plaincell(p, kLastCellFields, records, record)) return false;
        ++x;
        p += 4;
        record += kTileBytes;
        if (*p++ != kLineEnd[1]) return false;
    }
    if (kLineEnd != std::string_view{p, kLineEnd.size()}) return false;  // the empty line
    length = rowlength;
    return true;
}

// The tile records of one grid row, each with its step of progress.
Check readrow(Run& run, const GridLayout& layout, RowRecords& records) {
    const std::size_t width = records.width();
    auto bytes = run.files.peek(kGridInput, static_cast<std::size_t>(layout.rowlen));
    if (!bytes) return Unexpected{filerefusal(bytes.error())};
    std::size_t length = 0;
    if (plainrow(*bytes, layout, records, length)) {
        run.files.skip(kGridInput, length);
        advanceprogress(run, 100, width);
        return {};
    }
    // Field by field, as the field reader reads any text.
    std::size_t done = 0;
    Check result;
    for (std::string_view field; done < width; ++done) {
        result = nextfield(run, field);
        if (!result) break;
        records.put(done, fieldvalue(field));
    }
    advanceprogress(run, 100, done);
    if (!result) return result;
    std::string_view field;
    if (auto c = nextfield(run, field); !c) return c;
    if (!field.empty()) return Unexpected{damagedgrid(run.state)};
    return {};
}

Check writetiles(Run& run, const TerrainTable& table) {
    auto size = readgridsize(run);
    if (!size) return Unexpected{size.error()};
    const int w = size->width;
    const int h = size->height;

    run.files.reserve(kMapFile, kMapHeaderBytes + kFillerBytes + std::int64_t{kTileBytes} * w * h);
    std::string head = mapHeader(w, h) + std::string(kFillerBytes, '\xFF');
    if (auto written = run.files.write(kMapFile, head, 1); !written) {
        return Unexpected{filerefusal(written.error())};
    }
    setprogress(run, 55);
    run.state.pstep = static_cast<float>(45.0 / (static_cast<double>(w) * h));

    // A row's records go out in one write: nothing sees the map before it is complete.
    RowRecords records(table, w);
    const GridLayout layout = gridLayout(w);
    std::int64_t position = kMapHeaderBytes + kFillerBytes + 1;
    for (int y = 0; y < h; ++y) {
        if (auto row = readrow(run, layout, records); !row) return row;
        if (auto written = run.files.write(kMapFile, records.bytes(), position); !written) {
            return Unexpected{filerefusal(written.error())};
        }
        position += static_cast<std::int64_t>(records.bytes().size());
    }
    return {};
}

// The user knows the map by its own name, not by the temporary one it is written under.
Refusal maprefusal(platform::FileError error, const std::string& mappath) {
    if (error.path.rfind(mappath, 0) == 0) error.path = mappath;
    return filerefusal(error);
}

// Whether the user lets the new map replace the one at `mappath`.
bool mayreplace(Run& run) {
    const std::string question = run.state.basepath + std::string{kOverwriteQuestion};
    return run.host.askokcancel(question, kOverwriteTitle);
}

enum class Commit { done, declined };

// Closes both files and puts the finished map in place: in place of the old map when there
// was one, and otherwise only where no other map has appeared meanwhile, unless the user
// lets the new one replace it.
Expected<Commit, Refusal> commitmap(Run& run, const std::string& mappath, bool existed) {
    (void)run.files.close(kGridInput);
    auto committed = run.files.commit(kMapFile, existed);
    if (!committed && committed.error().problem == platform::FileProblem::appeared) {
        if (!mayreplace(run)) return Commit::declined;
        committed = run.files.commit(kMapFile, true);
    }
    if (!committed) return Unexpected{maprefusal(committed.error(), mappath)};
    return Commit::done;
}

// Why the map could not be made; nothing is left behind but the old map.
RunOutcome fail(Run& run, const Refusal& refusal) {
    (void)run.files.closeall();
    (void)run.gridlock.remove();
    run.host.message(refusal.text, refusal.title);
    run.host.hideprogress();
    return RunOutcome::refused;
}

RunOutcome decline(Run& run) {
    (void)run.files.closeall();
    run.host.hideprogress();
    return RunOutcome::declined;
}

}  // namespace

RunOutcome writemap(Run& run) {
    RunState& st = run.state;
    run.host.setphasetext(kCreatingText);
    run.host.refreshprogress();
    setprogress(run, 51);
    const TerrainTable table = terrainTable();
    const std::string mappath = st.basepath + ".mp";

    if (auto opened = run.files.opensequential(kGridInput, run.gridlock); !opened) {
        return fail(run, filerefusal(opened.error()));
    }
    // A link in the map's place counts as a map: the new map replaces the link itself.
    const bool existed = platform::exists(mappath);
    auto existing = platform::filelength(mappath);
    if (!existing) return fail(run, filerefusal(existing.error()));
    if (*existing != 0 && !mayreplace(run)) return decline(run);
    platform::removestale(mappath);
    if (auto opened = run.files.opentemporary(kMapFile, mappath); !opened) {
        return fail(run, maprefusal(opened.error(), mappath));
    }
    if (auto written = writetiles(run, table); !written) return fail(run, written.error());
    auto committed = commitmap(run, mappath, existed);
    if (!committed) return fail(run, committed.error());
    if (*committed == Commit::declined) return decline(run);
    if (auto deleted = run.gridlock.remove(); !deleted) {
        // The map is complete; the leftover grid file is only worth a word.
        run.host.message(filefailuretext(deleted.error()), kErrorTitle);
    }
    setprogress(run, 100);
    run.host.showokbutton();
    run.host.setphasetext("Done!  " + st.basepath + ".mp has been created.");
    run.host.refreshprogress();
    return RunOutcome::done;
}

}  // namespace quendral

#include "mapbuild/map_file.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "codec/fields.h"
#include "mapbuild/bitmap_header.h"

namespace quendral {
namespace {

constexpr std::array<unsigned char, kTerrainKinds> kTerrainBytes = {
    10, 9, 3, 1, 10, 137, 6, 4, 5, 8, 2, 0, 130, 136, 129, 7, 131, 134, 132, 133, 128, 135};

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

int ceilhalf(int n) {
    return n / 2 + n % 2;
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
    if (width < kMinSide || width > kMaxSide || height < kMinSide || height > kMaxSide ||
        width * height > kMaxArea || width * height < kMinArea) {
        return Unexpected{damagedgrid(run.state)};
    }
    return GridSize{static_cast<int>(width), static_cast<int>(height)};
}

// What a byte of a grid cell can be: the cells the grid file writes hold only these.
enum CharKind : unsigned char { otherchar, blankchar, digitchar };
struct CellChar {
    CharKind kind = otherchar;
    unsigned char digit = 0;  // 0 for a blank
};

constexpr auto kCellChars = [] {
    std::array<CellChar, 256> chars{};
    chars[' '] = {blankchar, 0};
    for (unsigned char d = 0; d <= 9; ++d)
        chars['0' + d] = {digitchar, d};
    return chars;
}();

// The three-character fields that are blanks, then at least one digit up to their end.
constexpr auto kPlainFields = [] {
    std::array<std::array<std::array<bool, 3>, 3>, 3> plain{};
    plain[blankchar][blankchar][digitchar] = true;
    plain[blankchar][digitchar][digitchar] = true;
    plain[digitchar][digitchar][digitchar] = true;
    return plain;
}();

// A cell as the grid file writes it, at the start of `bytes`: a number of one to three digits
// right-aligned in three characters, then a comma or CR LF, with the five blanks that open a
// line before it when it is the line's first. Yields its value and the bytes it takes; false
// for any other text, which the field reader then reads, or when the cell may not lie whole
// in `bytes`. Reading every cell through the field reader gives the same values.
bool plaincell(std::string_view bytes, unsigned& value, std::size_t& length) {
    constexpr std::size_t kLongest = 5 + 3 + 2;  // lead text, field, CR LF
    if (bytes.size() < kLongest) return false;
    const auto* const first = reinterpret_cast<const unsigned char*>(bytes.data());
    const unsigned char* p = first;
    if (std::memcmp(p, "     ", 5) == 0) p += 5;
    const CellChar c0 = kCellChars[p[0]], c1 = kCellChars[p[1]], c2 = kCellChars[p[2]];
    if (!kPlainFields[c0.kind][c1.kind][c2.kind]) return false;
    std::size_t end = 0;
    if (p[3] == ',') {
        end = 4;
    } else if (p[3] == '\r' && p[4] == '\n') {
        end = 5;
    } else {
        return false;
    }
    value = c0.digit * 100u + c1.digit * 10u + c2.digit;
    length = static_cast<std::size_t>(p - first) + end;
    return true;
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
    // One eight-byte copy: its last two bytes are the next record's, or spare.
    void put(std::size_t x, long value) {
        const auto v = value >= 0 && value < kValues ? static_cast<std::size_t>(value) : 0;
        std::memcpy(bytes_.data() + x * kTileBytes, &records_[v], sizeof records_[v]);
    }

    std::string_view bytes() const { return {bytes_.data(), width_ * kTileBytes}; }

  private:
    static constexpr long kValues = 1000;  // what a field of three digits can hold
    static constexpr std::size_t kSpare = sizeof(std::uint64_t) - kTileBytes;

    std::array<std::uint64_t, kValues> records_{};  // each record in its first six bytes
    std::size_t width_;
    std::string bytes_;
};

// A row as the grid file writes it, at the start of `bytes`: lines of five blanks and up to
// 16 plain cells, each line ending in CR LF, and the row's empty line. Puts the records of
// all its cells at once, every cell being at a place known beforehand, and yields the bytes
// the row takes; false when the row has any other shape or may not lie whole in `bytes`.
// The field reader would read the same values from it.
bool plainrow(std::string_view bytes, RowRecords& records, std::size_t& length) {
    constexpr int kLine = 16;
    constexpr std::size_t kFullLine = 4 * kLine + 6;  // a line of n cells is 4n + 6 bytes
    const int width = static_cast<int>(records.width());
    if (width <= kLine) return false;  // such a row has no empty line
    const auto lines = static_cast<std::size_t>((width + kLine - 1) / kLine);
    const auto lastcells = static_cast<std::size_t>(width) - (lines - 1) * kLine;
    const std::size_t rowlength = (lines - 1) * kFullLine + 4 * lastcells + 6 + 2;  // + empty line
    if (bytes.size() < rowlength) return false;
    const auto* const row = reinterpret_cast<const unsigned char*>(bytes.data());
    bool plain = true;
    for (int start = 0; start < width; start += kLine) {
        const unsigned char* line = row + static_cast<std::size_t>(start / kLine) * kFullLine;
        const int end = std::min(start + kLine, width);
        plain &= std::memcmp(line, "     ", 5) == 0;
        for (int x = start; x < end; ++x) {
            const unsigned char* p = line + 5 + 4 * (x - start);
            const CellChar c0 = kCellChars[p[0]], c1 = kCellChars[p[1]], c2 = kCellChars[p[2]];
            plain &= kPlainFields[c0.kind][c1.kind][c2.kind];
            plain &= p[3] == (x + 1 < end ? ',' : '\r');
            const unsigned value = c0.digit * 100u + c1.digit * 10u + c2.digit;
            records.put(static_cast<std::size_t>(x), value);
        }
        plain &= line[4 * (end - start) + 5] == '\n';  // after the last field's CR
    }
    plain &= row[rowlength - 2] == '\r' && row[rowlength - 1] == '\n';
    length = rowlength;
    return plain;
}

// The tile records of one grid row, each with its step of progress.
Check readrow(Run& run, RowRecords& records) {
    const std::size_t width = records.width();
    auto bytes = run.files.peek(kGridInput);
    if (!bytes) return Unexpected{filerefusal(bytes.error())};
    std::size_t length = 0;
    if (plainrow(*bytes, records, length)) {
        run.files.skip(kGridInput, length);
        advanceprogress(run, 100, width);
        return {};
    }
    std::size_t done = 0;
    Check result;
    while (done < width && result) {
        auto bytes = run.files.peek(kGridInput);
        if (!bytes) {
            result = Unexpected{filerefusal(bytes.error())};
            break;
        }
        std::size_t used = 0;
        unsigned value = 0;
        std::size_t length = 0;
        for (; done < width && plaincell(bytes->substr(used), value, length); ++done) {
            used += length;
            records.put(done, value);
        }
        run.files.skip(kGridInput, used);
        if (done == width) break;
        std::string_view field;
        result = nextfield(run, field);
        if (!result) break;
        records.put(done, fieldvalue(field));
        ++done;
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
    std::string head = mapheader(w, h) + std::string(kFillerBytes, '\xFF');
    if (auto written = run.files.write(kMapFile, head, 1); !written) {
        return Unexpected{filerefusal(written.error())};
    }
    setprogress(run, 55);
    run.state.pstep = static_cast<float>(45.0 / (static_cast<double>(w) * h));

    // A row's records go out in one write: nothing sees the map before it is complete.
    RowRecords records(table, w);
    std::int64_t position = kMapHeaderBytes + kFillerBytes + 1;
    for (int y = 0; y < h; ++y) {
        if (auto row = readrow(run, records); !row) return row;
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

// Closes both files and puts the finished map in place of the old one.
Check commitmap(Run& run, const std::string& temporary, const std::string& mappath) {
    auto closed = run.files.close(kMapFile);
    (void)run.files.close(kGridInput);
    if (!closed) return Unexpected{maprefusal(closed.error(), mappath)};
    if (auto renamed = platform::renamefile(temporary, mappath); !renamed) {
        platform::FileError error = renamed.error();
        error.operation = "replace";
        return Unexpected{maprefusal(error, mappath)};
    }
    return {};
}

// Why the map could not be made; nothing is left behind but the old map.
RunOutcome fail(Run& run, const Refusal& refusal, const std::optional<std::string>& temporary) {
    (void)run.files.closeall();
    if (temporary) (void)platform::deletefile(*temporary);
    (void)platform::deletefile(run.state.gridpath);
    run.host.message(refusal.text, refusal.title);
    run.host.hideprogress();
    return RunOutcome::refused;
}

}  // namespace

TerrainTable terraintable() {
    TerrainTable table{};
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = {kTerrainBytes[i], 0, 0, 0, 0, 0xF0};
    return table;
}

std::string mapheader(int width, int height) {
    auto field = [](int v) { return codec::MKI(static_cast<std::int16_t>(v)); };
    return field(2 * width) + field(height) + field(width * height) + field(1) + field(1) +
           field(ceilhalf(width)) + field(ceilhalf(ceilhalf(height)));
}

RunOutcome writemap(Run& run) {
    RunState& st = run.state;
    run.host.setphasetext(kCreatingText);
    run.host.refreshprogress();
    setprogress(run, 51);
    const TerrainTable table = terraintable();
    const std::string mappath = st.basepath + ".mp";

    if (auto opened = run.files.opensequential(kGridInput, st.gridpath); !opened) {
        return fail(run, filerefusal(opened.error()), std::nullopt);
    }
    auto existing = platform::filelength(mappath);
    if (!existing) return fail(run, filerefusal(existing.error()), std::nullopt);
    if (*existing != 0) {
        const std::string question = st.basepath + std::string{kOverwriteQuestion};
        if (!run.host.askokcancel(question, kOverwriteTitle)) {
            run.host.hideprogress();
            return RunOutcome::declined;
        }
    }
    auto temporary = run.files.opentemporary(kMapFile, mappath + ".tmp-");
    if (!temporary) return fail(run, maprefusal(temporary.error(), mappath), std::nullopt);
    if (auto written = writetiles(run, table); !written) {
        return fail(run, written.error(), *temporary);
    }
    if (auto committed = commitmap(run, *temporary, mappath); !committed) {
        return fail(run, committed.error(), *temporary);
    }
    if (auto deleted = platform::deletefile(st.gridpath); !deleted) {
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

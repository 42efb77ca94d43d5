#include "mapbuild/grid_file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "format/picture_limits.h"
#include "mapbuild/progress.h"

namespace quendral {
namespace {

constexpr std::string_view kDamaged = " is damaged.  Conversion aborted.";

// An existing grid file is reused only when this tool made it: an empty file (a run stopped
// before writing it) or one that opens with a grid header.
platform::Status checkGridFile(const platform::FileLock& lock) {
    if (lock.length() == 0) return {};
    auto head = lock.head(kLongestGridHeader);
    if (!head) return Unexpected{head.error()};
    if (isGridHeader(*head)) return {};
    return Unexpected{
        platform::FileError{"create", lock.path(), "", platform::FileProblem::foreign}};
}

std::int64_t rowStart(const GridWriter& grid, int y) {
    return grid.dataStart + std::int64_t{y} * grid.layout.rowLength;
}

// A grid field's number: the decimal number its text begins with, 0 when there is none.
long fieldValue(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (value < 1'000'000'000) value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

std::uint16_t cellValue(long value) {
    return value >= 0 && value <= kLargestCell ? static_cast<std::uint16_t>(value) : 0;
}

// What each byte adds to a three-character field's value as its first, second or third
// character: its digit's hundreds, tens or ones, and 0 for any other byte.
constexpr auto digitTable(unsigned weight) {
    std::array<std::uint16_t, 256> values{};
    for (unsigned d = 0; d <= 9; ++d)
        values['0' + d] = static_cast<std::uint16_t>(d * weight);
    return values;
}
constexpr auto kHundreds = digitTable(100);
constexpr auto kTens = digitTable(10);
constexpr auto kOnes = digitTable(1);

// The value of the cell at `field`, when its field and the byte after it are exactly what the
// writer writes for the value they read as; false otherwise.
bool plainCell(const char* field, const FieldTable& written, std::uint16_t& value) {
    const auto* digits = reinterpret_cast<const unsigned char*>(field);
    value = static_cast<std::uint16_t>(kHundreds[digits[0]] + kTens[digits[1]] + kOnes[digits[2]]);
    // Four bytes compared as one number: a call of memcmp per cell cost a tenth of the fuzzer.
    std::uint32_t have = 0;
    std::uint32_t want = 0;
    std::memcpy(&have, field, 4);
    std::memcpy(&want, written[value].data(), 4);
    return have == want;
}

// A row as the writer writes it, at the start of `bytes`, read at once: the row is plain when
// the writer would have written exactly these bytes for the values its fields read as, which
// the field reader reads as those same values. False for a row of any other shape, or one
// that may not lie whole in `bytes`.
bool plainRow(std::string_view bytes, const GridLayout& layout, std::span<std::uint16_t> values) {
    const auto rowLength = static_cast<std::size_t>(layout.rowLength);
    if (layout.lineLength == 0 || bytes.size() < rowLength) return false;  // no empty line
    const char* p = bytes.data();
    const std::size_t width = values.size();
    for (std::size_t x = 0; x < width;) {
        if (kLeadText != std::string_view{p, kLeadText.size()}) return false;
        p += kLeadText.size();
        const std::size_t last = std::min<std::size_t>(x + kLineCells, width) - 1;
        for (; x < last; ++x, p += 4) {
            if (!plainCell(p, kCellFields, values[x])) return false;
        }
        if (!plainCell(p, kLastCellFields, values[x])) return false;
        ++x;
        p += 4;
        if (*p++ != kLineEnd[1]) return false;
    }
    return kLineEnd == std::string_view{p, kLineEnd.size()};  // the empty line
}

}  // namespace

platform::Status initset(GridWriter& grid, const platform::Folder& folder, const std::string& path,
                         int width, int height, const platform::Faults& faults) {
    grid.path = path;
    grid.width = width;
    grid.height = height;
    grid.layout = gridLayout(width);

    auto lock = platform::takeLock(folder, path, faults);
    if (!lock) return Unexpected{lock.error()};
    if (auto ours = checkGridFile(*lock); !ours) return ours;
    grid.lock = std::move(*lock);
    auto file = platform::BufferedFile::openForWriting(grid.lock, faults);
    if (!file) return Unexpected{file.error()};
    grid.file = std::move(*file);
    const std::string header = gridHeaderLine(width, height);
    if (auto written = grid.file.writeAt(0, header); !written) return written;
    grid.dataStart = static_cast<std::int64_t>(header.size());

    const GridRowText row(width);
    grid.file.reserve(rowStart(grid, height));
    for (int y = 0; y < height; ++y) {
        if (auto written = grid.file.writeAt(rowStart(grid, y), row.text()); !written) {
            return written;
        }
    }
    return {};
}

platform::Status wset(GridWriter& grid, Progress& progress, int x, int y,
                      std::span<const std::uint16_t> values) {
    advanceprogress(progress, milestone::pixelsCap, values.size());
    if (y < 0 || y >= grid.height) return {};
    // Cells left of the picture are ignored, as are those right of it.
    const int skipped = x < 0 ? std::min<int>(-x, static_cast<int>(values.size())) : 0;
    values = values.subspan(static_cast<std::size_t>(skipped));
    x += skipped;
    const int count = std::min<int>(static_cast<int>(values.size()), grid.width - x);
    if (count <= 0) return {};

    // initset laid out the whole row, lead texts, commas and line ends included, and nothing
    // else writes to the grid while it is open: a cell's text differs from what is there
    // only in its field.
    const std::span<char> row = grid.file.rewritable(rowStart(grid, y), grid.layout.rowLength);
    putFields(row.data(), grid.layout, static_cast<unsigned>(x),
              values.first(static_cast<std::size_t>(count)));
    return {};
}

Unexpected<Failure> GridReader::damaged() const {
    return Unexpected{Failure{Refusal{"The terrain grid file " + path_ + std::string{kDamaged},
                                      std::string{kErrorTitle}}}};
}

Expected<bool, platform::FileError> GridReader::gatherField() {
    field_.clear();
    bool started = false;  // a character other than a leading blank has been read
    for (;;) {
        auto bytes = file_.peek();
        if (!bytes) return Unexpected{bytes.error()};
        if (bytes->empty()) return started;
        const char* const first = bytes->data();
        const char* const last = first + bytes->size();
        const char* p = first;
        if (!started) {
            while (p < last && *p == ' ')
                ++p;
        }
        const char* end = p;
        while (end < last && *end != ',' && *end != '\n' && *end != '\r')
            ++end;
        field_.append(p, static_cast<std::size_t>(end - p));
        started = started || end > p;
        file_.skip(static_cast<std::size_t>(end - first));
        if (end == last) continue;
        file_.skip(1);
        if (*end == '\r') {
            // CR LF ends the line; a lone CR ends it as well.
            auto next = file_.peek();
            if (!next) return Unexpected{next.error()};
            if (!next->empty() && next->front() == '\n') file_.skip(1);
        }
        return true;
    }
}

MayFail<void> GridReader::nextField(std::string_view& field) {
    auto bytes = file_.peek();
    if (!bytes) return Unexpected{Failure{bytes.error()}};
    // Almost every field lies, with the byte after its end, in the bytes at hand.
    const char* const first = bytes->data();
    const char* const last = first + bytes->size();
    const char* p = first;
    while (p < last && *p == ' ')
        ++p;
    const char* end = p;
    while (end < last && *end != ',' && *end != '\n' && *end != '\r')
        ++end;
    if (last - end > 1) {
        field = {p, static_cast<std::size_t>(end - p)};
        file_.skip(static_cast<std::size_t>(end + 1 - first));
        if (*end == '\r' && end[1] == '\n') file_.skip(1);
        return {};
    }
    auto found = gatherField();
    if (!found) return Unexpected{Failure{found.error()}};
    if (!*found) return damaged();
    field = field_;
    return {};
}

MayFail<GridSize> GridReader::readSize() {
    std::string_view field;
    if (auto c = nextField(field); !c) return Unexpected{c.error()};
    const long width = fieldValue(field);
    if (auto c = nextField(field); !c) return Unexpected{c.error()};
    const long height = fieldValue(field);
    if (!withinLimits(width, height)) return damaged();
    return GridSize{static_cast<int>(width), static_cast<int>(height)};
}

MayFail<void> GridReader::readRow(const GridLayout& layout, std::span<std::uint16_t> values,
                                  std::size_t& read) {
    read = 0;
    auto bytes = file_.peek(static_cast<std::size_t>(layout.rowLength));
    if (!bytes) return Unexpected{Failure{bytes.error()}};
    if (plainRow(*bytes, layout, values)) {
        file_.skip(static_cast<std::size_t>(layout.rowLength));
        read = values.size();
        return {};
    }
    // Field by field, as the field reader reads any text.
    for (read = 0; read < values.size(); ++read) {
        std::string_view field;
        if (auto c = nextField(field); !c) return c;
        values[read] = cellValue(fieldValue(field));
    }
    std::string_view field;
    if (auto c = nextField(field); !c) return c;
    if (!field.empty()) return damaged();
    return {};
}

}  // namespace quendral

#include "mapbuild/grid_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

namespace quendral {
namespace {

constexpr int kLineValues = 16;
constexpr int kFullLine = 70;
constexpr int kLastValue = 999;

constexpr std::size_t kLeadLength = 5;  // leadtext
constexpr std::size_t kEndLength = 2;   // lineend

// What one cell writes and where, relative to the start of its row: its field and what
// follows it up to the next field, and for the first value of a line the line's lead text.
// The text is composed in place with fixed-size copies, as wset does this for every pixel.
struct CellText {
    std::int64_t offset = 0;
    std::size_t first = kLeadLength;  // where the text starts in `bytes`
    std::size_t end = kLeadLength + 3;
    char bytes[kLeadLength + 3 + 2 * kEndLength];

    void appendlineend(const RunState& st) {
        std::memcpy(bytes + end, st.lineend.data(), kEndLength);
        end += kEndLength;
    }
    std::string_view view() const { return {bytes + first, end - first}; }
};

// The three-character field of every value from 0 to 999, right-aligned, and a comma: made
// once, as formatting a number costs more than copying it.
constexpr auto kFields = [] {
    std::array<std::array<char, 4>, kLastValue + 1> fields{};
    for (int v = 0; v <= kLastValue; ++v) {
        fields[v][0] = v >= 100 ? static_cast<char>('0' + v / 100) : ' ';
        fields[v][1] = v >= 10 ? static_cast<char>('0' + v / 10 % 10) : ' ';
        fields[v][2] = static_cast<char>('0' + v % 10);
        fields[v][3] = ',';
    }
    return fields;
}();

void fieldtext(char* out, unsigned v) {
    std::memcpy(out, kFields[v].data(), 3);
}

// x is 0 to W - 1 and v 0 to 999: unsigned, the divisions are shifts and multiplications.
CellText celltext(const RunState& st, unsigned x, unsigned v) {
    constexpr unsigned kLine = kLineValues;
    const unsigned column = x % kLine;
    CellText cell;
    cell.offset = std::int64_t{x / kLine} * st.linelen + kLeadLength + 4 * column;
    if (column == 0) {
        std::memcpy(cell.bytes, st.leadtext.data(), kLeadLength);
        cell.offset -= kLeadLength;
        cell.first = 0;
    }
    fieldtext(cell.bytes + kLeadLength, v);
    if (x != static_cast<unsigned>(st.picwidth) - 1) {
        if (column != kLine - 1) {
            cell.bytes[cell.end++] = ',';
        } else {
            cell.appendlineend(st);
        }
    } else {
        cell.appendlineend(st);
        if (st.picwidth > kLineValues) cell.appendlineend(st);
    }
    return cell;
}

std::int64_t rowstart(const RunState& st, int y) {
    return st.datastart + std::int64_t{y} * st.rowlen;
}

}  // namespace

platform::Status initset(Run& run, const std::string& filn) {
    RunState& st = run.state;
    const int width = st.picwidth;
    st.leadtext = "     ";
    st.lineend = "\r\n";
    int full = 0;
    st.linelen = 0;
    if (width > kLineValues) {
        full = width / kLineValues - (width % kLineValues == 0 ? 1 : 0);
        st.linelen = kFullLine;
    }
    const int last = width % kLineValues != 0 ? 4 * (width % kLineValues) + 6 : kFullLine;
    st.rowlen = full * st.linelen + last + (width > kLineValues ? 2 : 0);

    if (auto opened = run.files.openpositioned(kGridFile, filn); !opened) return opened;
    const std::string header =
        std::to_string(width) + ", " + std::to_string(st.picheight) + st.lineend;
    if (auto written = run.files.write(kGridFile, header, 1); !written) return written;
    st.datastart = static_cast<std::int16_t>(header.size() + 1);

    std::string row(static_cast<std::size_t>(st.rowlen), ' ');
    for (unsigned x = 0; x < static_cast<unsigned>(width); ++x) {
        const CellText cell = celltext(st, x, 0);
        row.replace(static_cast<std::size_t>(cell.offset), cell.view().size(), cell.view());
    }
    run.files.reserve(kGridFile, rowstart(st, st.picheight) - 1);
    for (int y = 0; y < st.picheight; ++y) {
        if (auto written = run.files.write(kGridFile, row, rowstart(st, y)); !written) {
            return written;
        }
    }
    return {};
}

platform::Status wsetcells(Run& run, int x, int y, std::span<const std::uint16_t> values) {
    advanceprogress(run, 50, values.size());
    const RunState& st = run.state;
    if (y < 0 || y >= st.picheight) return {};
    // Cells left of the picture are ignored, as are those right of it.
    const int skipped = x < 0 ? std::min<int>(-x, static_cast<int>(values.size())) : 0;
    values = values.subspan(static_cast<std::size_t>(skipped));
    x += skipped;
    const int count = std::min<int>(static_cast<int>(values.size()), st.picwidth - x);
    if (count <= 0) return {};

    // initset laid out the whole row, lead texts, commas and line ends included, and nothing
    // else writes to the grid while it is open: a cell's text differs from what is there
    // only in its field.
    const std::span<char> row = run.files.rewritable(kGridFile, rowstart(st, y), st.rowlen);
    for (int i = 0; i < count; ++i) {
        const unsigned v = values[static_cast<std::size_t>(i)];
        if (v > kLastValue) continue;
        const auto cellx = static_cast<unsigned>(x + i);
        if (row.empty()) [[unlikely]] {
            const CellText cell = celltext(st, cellx, v);
            auto written = run.files.write(kGridFile, cell.view(), rowstart(st, y) + cell.offset);
            if (!written) return written;
            continue;
        }
        const auto column = cellx % kLineValues;
        const std::int64_t field =
            std::int64_t{cellx / kLineValues} * st.linelen + kLeadLength + 4 * column;
        // The field and a comma in one four-byte copy; a line's last field is followed by
        // its CR LF instead, which the copy then gets back.
        std::memcpy(row.data() + field, kFields[v].data(), 4);
        if (column == kLineValues - 1 || cellx == static_cast<unsigned>(st.picwidth) - 1) {
            row[static_cast<std::size_t>(field) + 3] = st.lineend[0];
        }
    }
    return {};
}

platform::Status wset(Run& run, int x, int y, int v) {
    if (v < 0) {
        advanceprogress(run, 50);
        return {};
    }
    const auto value = static_cast<std::uint16_t>(std::min(v, kLastValue + 1));
    return wsetcells(run, x, y, std::span{&value, 1});
}

}  // namespace quendral

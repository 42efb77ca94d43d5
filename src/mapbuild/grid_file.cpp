#include "mapbuild/grid_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "mapbuild/bitmap_header.h"

namespace quendral {
namespace {

constexpr std::size_t kLeadLength = kLeadText.size();
constexpr std::size_t kEndLength = kLineEnd.size();
constexpr std::size_t kLongestGridHeader = sizeof "500, 500\r\n" - 1;

// What one cell writes and where, relative to the start of its row: its field and what
// follows it up to the next field, and for the first value of a line the line's lead text.
// The text is composed in place with fixed-size copies, as wset does this for every pixel.
struct CellText {
    std::int64_t offset = 0;
    std::size_t first = kLeadLength;  // where the text starts in `bytes`
    std::size_t end = kLeadLength + 3;
    char bytes[kLeadLength + 3 + 2 * kEndLength];

    void appendlineend() {
        std::memcpy(bytes + end, kLineEnd.data(), kEndLength);
        end += kEndLength;
    }
    std::string_view view() const { return {bytes + first, end - first}; }
};

void fieldtext(char* out, unsigned v) {
    std::memcpy(out, kCellFields[v].data(), 3);
}

// x is 0 to W - 1 and v 0 to 999.
CellText celltext(const GridLayout& layout, unsigned x, unsigned v) {
    CellText cell;
    cell.offset = layout.fieldoffset(x);
    if (x % kLineCells == 0) {
        std::memcpy(cell.bytes, kLeadText.data(), kLeadLength);
        cell.offset -= kLeadLength;
        cell.first = 0;
    }
    fieldtext(cell.bytes + kLeadLength, v);
    if (!layout.endsline(x)) {
        cell.bytes[cell.end++] = ',';
    } else {
        cell.appendlineend();
        if (x == static_cast<unsigned>(layout.width) - 1 && layout.width > kLineCells) {
            cell.appendlineend();
        }
    }
    return cell;
}

// Whether `head`, the start of a file, opens with the header line of a grid file: "W, H" and
// CR LF, with W and H within the picture limits.
bool isgridheader(std::string_view head) {
    const auto end = head.find(kLineEnd);
    const auto comma = head.find(", ");
    if (end == std::string_view::npos || comma == std::string_view::npos || comma > end) {
        return false;
    }
    auto number = [](std::string_view digits) {
        const bool plain = !digits.empty() && digits.size() <= 3 && digits[0] != '0' &&
                           digits.find_first_not_of("0123456789") == std::string_view::npos;
        return plain ? std::stoi(std::string{digits}) : -1;
    };
    const int width = number(head.substr(0, comma));
    const int height = number(head.substr(comma + 2, end - comma - 2));
    return withinlimits(width, height);
}

// An existing grid file is reused only when this tool made it: an empty file (a run stopped
// before writing it) or one that opens with a grid header.
platform::Status checkgridfile(const platform::FileLock& lock) {
    if (lock.length() == 0) return {};
    auto head = lock.head(kLongestGridHeader);
    if (!head) return Unexpected{head.error()};
    if (isgridheader(*head)) return {};
    return Unexpected{
        platform::FileError{"create", lock.path(), "", platform::FileProblem::foreign}};
}

GridLayout layoutof(const RunState& st) {
    return {st.picwidth, st.linelen, st.rowlen};
}

std::int64_t rowstart(const RunState& st, int y) {
    return st.datastart + std::int64_t{y} * st.rowlen;
}

}  // namespace

GridLayout gridlayout(int width) {
    GridLayout layout;
    layout.width = width;
    int full = 0;
    if (width > kLineCells) {
        full = width / kLineCells - (width % kLineCells == 0 ? 1 : 0);
        layout.linelen = kFullLine;
    }
    const int last = width % kLineCells != 0 ? 4 * (width % kLineCells) + 6 : kFullLine;
    layout.rowlen = full * layout.linelen + last + (width > kLineCells ? 2 : 0);
    return layout;
}

GridRowText::GridRowText(int width)
    : layout_(gridlayout(width)), text_(static_cast<std::size_t>(layout_.rowlen), ' ') {
    for (unsigned x = 0; x < static_cast<unsigned>(width); ++x) {
        const CellText cell = celltext(layout_, x, 0);
        text_.replace(static_cast<std::size_t>(cell.offset), cell.view().size(), cell.view());
    }
}

platform::Status initset(Run& run, const std::string& filn) {
    RunState& st = run.state;
    const int width = st.picwidth;
    st.leadtext = kLeadText;
    st.lineend = kLineEnd;
    const GridLayout layout = gridlayout(width);
    st.linelen = layout.linelen;
    st.rowlen = layout.rowlen;

    auto lock = run.files.lock(filn);
    if (!lock) return Unexpected{lock.error()};
    if (auto ours = checkgridfile(*lock); !ours) return ours;
    run.gridlock = std::move(*lock);
    if (auto opened = run.files.openpositioned(kGridFile, run.gridlock); !opened) return opened;
    const std::string header =
        std::to_string(width) + ", " + std::to_string(st.picheight) + st.lineend;
    if (auto written = run.files.write(kGridFile, header, 1); !written) return written;
    st.datastart = static_cast<std::int16_t>(header.size() + 1);

    const GridRowText row(width);
    run.files.reserve(kGridFile, rowstart(st, st.picheight) - 1);
    for (int y = 0; y < st.picheight; ++y) {
        if (auto written = run.files.write(kGridFile, row.text(), rowstart(st, y)); !written) {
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
    const GridLayout layout = layoutof(st);
    values = values.first(static_cast<std::size_t>(count));
    const std::span<char> row = run.files.rewritable(kGridFile, rowstart(st, y), st.rowlen);
    if (!row.empty()) {
        putfields(row.data(), layout, static_cast<unsigned>(x), values);
        return {};
    }
    // A row not laid out yet takes each cell's whole text.
    for (std::size_t i = 0; i < values.size(); ++i) {
        const unsigned v = values[i];
        if (v > kLargestCell) continue;
        const CellText cell = celltext(layout, static_cast<unsigned>(x + static_cast<int>(i)), v);
        auto written = run.files.write(kGridFile, cell.view(), rowstart(st, y) + cell.offset);
        if (!written) return written;
    }
    return {};
}

platform::Status wset(Run& run, int x, int y, int v) {
    if (v < 0) {
        advanceprogress(run, 50);
        return {};
    }
    const auto value = static_cast<std::uint16_t>(std::min(v, kLargestCell + 1));
    return wsetcells(run, x, y, std::span{&value, 1});
}

}  // namespace quendral

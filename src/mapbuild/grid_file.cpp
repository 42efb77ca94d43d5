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

constexpr std::size_t kLongestGridHeader = sizeof "500, 500\r\n" - 1;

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

GridRowText::GridRowText(int width) : layout_(gridlayout(width)) {
    text_.reserve(static_cast<std::size_t>(layout_.rowlen));
    for (int first = 0; first < width; first += kLineCells) {
        text_ += kLeadText;
        for (int x = first; x < std::min(first + kLineCells, width); ++x)
            text_.append(kCellFields[0].data(), 4);
        text_.back() = kLineEnd[0];
        text_ += kLineEnd[1];
    }
    if (width > kLineCells) text_ += kLineEnd;  // the row's empty line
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

platform::Status wset(Run& run, int x, int y, std::span<const std::uint16_t> values) {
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
    putfields(row.data(), layoutof(st), static_cast<unsigned>(x),
              values.first(static_cast<std::size_t>(count)));
    return {};
}

}  // namespace quendral

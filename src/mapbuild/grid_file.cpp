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

// An existing grid file is reused only when this tool made it: an empty file (a run stopped
// before writing it) or one that opens with a grid header.
platform::Status checkgridfile(const platform::FileLock& lock) {
    if (lock.length() == 0) return {};
    auto head = lock.head(kLongestGridHeader);
    if (!head) return Unexpected{head.error()};
    if (isGridHeader(*head)) return {};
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

platform::Status initset(Run& run, const std::string& filn) {
    RunState& st = run.state;
    const int width = st.picwidth;
    st.leadtext = kLeadText;
    st.lineend = kLineEnd;
    const GridLayout layout = gridLayout(width);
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

#include "mapbuild/grid_file.h"

#include <cstdint>
#include <string_view>

namespace quendral {
namespace {

constexpr int kLineValues = 16;
constexpr int kFullLine = 70;
constexpr int kLastValue = 999;

// What one cell writes and where, relative to the start of its row: its field and what
// follows it up to the next field, and for the first value of a line the line's lead text.
struct CellText {
    std::int64_t offset = 0;
    char bytes[12] = {};
    int length = 0;

    void append(std::string_view text) {
        for (char c : text)
            bytes[length++] = c;
    }
    std::string_view view() const { return {bytes, static_cast<std::size_t>(length)}; }
};

CellText celltext(const RunState& st, int x, int v) {
    const int column = x % kLineValues;
    const bool last = x == st.picwidth - 1;
    char field[3] = {' ', ' ', ' '};
    for (int i = 2; i >= 0; --i) {
        field[i] = static_cast<char>('0' + v % 10);
        v /= 10;
        if (v == 0) break;
    }
    CellText cell;
    cell.offset = std::int64_t{x / kLineValues} * st.linelen;
    if (column == 0) {
        cell.append(st.leadtext);
    } else {
        cell.offset += 5 + 4 * column;
    }
    cell.append({field, 3});
    if (!last) {
        cell.append(column == kLineValues - 1 ? std::string_view{st.lineend} : ",");
    } else {
        cell.append(st.lineend);
        if (st.picwidth > kLineValues) cell.append(st.lineend);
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
    for (int x = 0; x < width; ++x) {
        const CellText cell = celltext(st, x, 0);
        row.replace(static_cast<std::size_t>(cell.offset), cell.view().size(), cell.view());
    }
    std::string cells;
    cells.reserve(row.size() * static_cast<std::size_t>(st.picheight));
    for (int y = 0; y < st.picheight; ++y)
        cells += row;
    return run.files.write(kGridFile, cells, st.datastart);
}

platform::Status wset(Run& run, int x, int y, int v) {
    advanceprogress(run, 50);
    const RunState& st = run.state;
    if (x < 0 || x >= st.picwidth || y < 0 || y >= st.picheight || v < 0 || v > kLastValue) {
        return {};
    }
    const CellText cell = celltext(st, x, v);
    return run.files.write(kGridFile, cell.view(), rowstart(st, y) + cell.offset);
}

}  // namespace quendral

/*
 * Works out where a grid row's fields lie, builds the all-zero row text for putFields to
 * overwrite, and formats and checks the "W, H" header line.
 */
#include "format/grid_layout.h"

#include <algorithm>

#include "format/picture_limits.h"

namespace quendral {

GridLayout gridLayout(int width) {
    GridLayout layout;
    layout.width = width;
    int full = 0;
    if (width > kLineCells) {
        full = width / kLineCells - (width % kLineCells == 0 ? 1 : 0);
        layout.lineLength = kFullLine;
    }
    // A line of n cells is five blanks, then 4n bytes of fields with their commas or CR, then LF:
    // 4n + 6 bytes. Width 40 thus gives two 70-byte lines, a 38-byte last line and the 2-byte
    // empty line, 180 bytes in all.
    const int last = width % kLineCells != 0 ? 4 * (width % kLineCells) + 6 : kFullLine;
    layout.rowLength = full * layout.lineLength + last + (width > kLineCells ? 2 : 0);
    return layout;
}

GridRowText::GridRowText(int width) : layout_(gridLayout(width)) {
    text_.reserve(static_cast<std::size_t>(layout_.rowLength));
    for (int first = 0; first < width; first += kLineCells) {
        text_ += kLeadText;
        for (int x = first; x < std::min(first + kLineCells, width); ++x)
            text_.append(kCellFields[0].data(), 4);
        text_.back() = kLineEnd[0];
        text_ += kLineEnd[1];
    }
    if (width > kLineCells) text_ += kLineEnd;  // the row's empty line
}

std::string gridHeaderLine(int width, int height) {
    return std::to_string(width) + ", " + std::to_string(height) + std::string{kLineEnd};
}

bool isGridHeader(std::string_view head) {
    const auto end = head.find(kLineEnd);
    const auto comma = head.find(", ");
    if (end == std::string_view::npos || comma == std::string_view::npos || comma > end) {
        return false;
    }
    auto number = [](std::string_view digits) {
        const bool plain = !digits.empty() && digits.size() <= 3 && digits[0] != '0' &&
                           digits.find_first_not_of("0123456789") == std::string_view::npos;
        // Takes at most three digits with no leading zero, so stoi cannot overflow and "050"
        // fails; a failure gives -1, which withinLimits refuses.
        return plain ? std::stoi(std::string{digits}) : -1;
    };
    const int width = number(head.substr(0, comma));
    const int height = number(head.substr(comma + 2, end - comma - 2));
    return withinLimits(width, height);
}

}  // namespace quendral

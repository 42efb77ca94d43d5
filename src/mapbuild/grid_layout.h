#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// The terrain grid file's layout: where each cell's text lies in a row, for the grid file's
// writer and for the map writer, which expects it when it reads a row at once.
//
// A row is ceil(W / 16) lines of five blanks and up to 16 comma-separated three-character
// fields, each line ending in CR LF; rows of more than 16 values end with an empty line.
namespace quendral {

inline constexpr int kLineCells = 16;
inline constexpr int kFullLine = 70;  // the bytes of a line of 16 cells
inline constexpr int kLargestCell = 999;
inline constexpr std::string_view kLeadText = "     ";
inline constexpr std::string_view kLineEnd = "\r\n";

// The three-character field of every value from 0 to 999, right-aligned, and a comma: made
// once, as formatting a number costs more than copying it.
inline constexpr auto kCellFields = [] {
    std::array<std::array<char, 4>, kLargestCell + 1> fields{};
    for (int v = 0; v <= kLargestCell; ++v) {
        fields[v][0] = v >= 100 ? static_cast<char>('0' + v / 100) : ' ';
        fields[v][1] = v >= 10 ? static_cast<char>('0' + v / 10 % 10) : ' ';
        fields[v][2] = static_cast<char>('0' + v % 10);
        fields[v][3] = ',';
    }
    return fields;
}();

// Where the cells of one row lie for a picture `width` pixels wide.
struct GridLayout {
    int width = 0;
    std::int32_t linelen = 0;  // a full line's bytes when rows have more than one line
    std::int32_t rowlen = 0;

    // The offset of column x's three-character field from the start of its row.
    std::int64_t fieldoffset(unsigned x) const {
        return std::int64_t{x / kLineCells} * linelen +
               static_cast<std::int64_t>(kLeadText.size()) + 4 * (x % kLineCells);
    }
    // Whether CR LF, not a comma, follows column x's field.
    bool endsline(unsigned x) const {
        return x % kLineCells == kLineCells - 1 || x == static_cast<unsigned>(width) - 1;
    }
};

GridLayout gridlayout(int width);

// Puts value v (0 to 999) as column x's field into `row`, the text of a row so laid out.
inline void putfield(char* row, const GridLayout& layout, unsigned x, unsigned v) {
    // The field and a comma in one four-byte copy; a line's last field is followed by its
    // CR LF instead, which the copy then gets back.
    char* field = row + layout.fieldoffset(x);
    std::memcpy(field, kCellFields[v].data(), 4);
    if (layout.endsline(x)) field[3] = kLineEnd[0];
}

// The text of one row, every cell first 0, as the grid file writes it.
class GridRowText {
  public:
    explicit GridRowText(int width);
    const GridLayout& layout() const { return layout_; }
    void put(unsigned x, unsigned v) { putfield(text_.data(), layout_, x, v); }
    std::string_view text() const { return text_; }

  private:
    GridLayout layout_;
    std::string text_;
};

}  // namespace quendral

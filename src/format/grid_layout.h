#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

// The terrain grid file's layout, for its writer and its reader. A header line "W, H" is
// followed by H rows, top row first. A row is ceil(W / 16) lines of five blanks and up to 16
// comma-separated three-character fields, each line ending in CR LF; rows of more than 16 values
// end with an empty line.
namespace quendral {

inline constexpr int kLineCells = 16;
inline constexpr int kFullLine = 70;  // the bytes of a line of 16 cells
inline constexpr int kLargestCell = 999;
inline constexpr std::string_view kLeadText = "     ";
inline constexpr std::string_view kLineEnd = "\r\n";

// The three-character field of every value from 0 to 999, right-aligned, and the byte after
// it: made once, as formatting a number costs more than copying it.
using FieldTable = std::array<std::array<char, 4>, kLargestCell + 1>;

constexpr FieldTable fieldTable(char after) {
    FieldTable fields{};
    for (int v = 0; v <= kLargestCell; ++v) {
        fields[v][0] = v >= 100 ? static_cast<char>('0' + v / 100) : ' ';
        fields[v][1] = v >= 10 ? static_cast<char>('0' + v / 10 % 10) : ' ';
        fields[v][2] = static_cast<char>('0' + v % 10);
        fields[v][3] = after;
    }
    return fields;
}

inline constexpr FieldTable kCellFields = fieldTable(',');
inline constexpr FieldTable kLastCellFields = fieldTable(kLineEnd[0]);  // a line's last

// Where the cells of one row lie for a picture `width` pixels wide.
struct GridLayout {
    int width = 0;
    std::int32_t lineLength = 0;  // a full line's bytes when rows have more than one line
    std::int32_t rowLength = 0;

    // The offset of column x's three-character field from the start of its row.
    std::int64_t fieldOffset(unsigned x) const {
        return std::int64_t{x / kLineCells} * lineLength +
               static_cast<std::int64_t>(kLeadText.size()) + 4 * (x % kLineCells);
    }
};

GridLayout gridLayout(int width);

// The grid's header line, "W, H" and CR LF.
std::string gridHeaderLine(int width, int height);
// The most bytes a header line of a grid within the picture limits takes.
inline constexpr std::size_t kLongestGridHeader = sizeof "500, 500\r\n" - 1;
// Whether `head`, the start of a file, opens with the header line of a grid of a picture
// within the limits.
bool isGridHeader(std::string_view head);

// Puts `values` as the fields of columns x, x + 1, ... into `row`, the text of a whole row so
// laid out; values above 999 are left out. Each is one four-byte copy of the field and the
// byte after it, and a line's last field brings back its CR.
inline void putFields(char* row, const GridLayout& layout, unsigned x,
                      std::span<const std::uint16_t> values) {
    // From a line's last field to the next line's first: the field, CR LF and a lead text.
    constexpr std::size_t kNextLine = 4 + kLineEnd.size() - 1 + kLeadText.size();
    char* field = row + layout.fieldOffset(x);
    unsigned column = x % kLineCells;
    for (const std::uint16_t v : values) {
        if (++column < kLineCells) {
            if (v <= kLargestCell) std::memcpy(field, kCellFields[v].data(), 4);
            field += 4;
        } else {
            if (v <= kLargestCell) std::memcpy(field, kLastCellFields[v].data(), 4);
            field += kNextLine;
            column = 0;
        }
    }
    // The row's last field ends a line too.
    if (column != 0 && x + values.size() == static_cast<std::size_t>(layout.width)) {
        field[-1] = kLineEnd[0];
    }
}

// The text of one row, every cell first 0, as the grid file writes it.
class GridRowText {
  public:
    explicit GridRowText(int width);
    std::string_view text() const { return text_; }

  private:
    GridLayout layout_;
    std::string text_;
};

}  // namespace quendral

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "palette/rgb.h"
#include "picture/picture_info.h"
#include "picture/pixel_sink.h"

// A picture's pixels as its reader handed them over, kept in memory: a reading that looks
// at the picture before deciding how to value it reads the file once, then hands the same
// pixels on, in the same runs and with the same notes, as often as it needs.
namespace quendral::picture {

// An index no picture holds: a pixel that the data never placed.
inline constexpr std::uint16_t kUnplaced = 0xFFFF;

class DecodedPicture : public PixelSink {
  public:
    explicit DecodedPicture(const PictureInfo& info) : info_(info) {}

    platform::Status indices(int x, int row, std::span<std::uint16_t> values,
                             std::size_t whole) override;
    platform::Status colours(int row, std::span<const unsigned char> pixels,
                             std::size_t whole) override;
    void note(std::string_view text) override;

    const PictureInfo& info() const { return info_; }

    // Hands everything kept to `sink`, in the order it came.
    platform::Status replay(PixelSink& sink) const;

    // Each pixel's index by row from the top, kUnplaced where the data placed none (or only
    // a zero filling a row that it ends inside).
    std::vector<std::uint16_t> indexGrid() const;
    // Each pixel's colour by row from the top: its own for 24-bit pixels, its colour table
    // entry's for an index; `missing` where the data placed none; an index past the table
    // counted in `pastTable` and `missing` too.
    struct Colours {
        std::vector<palette::Rgb> colours;
        std::int64_t pixels = 0;  // pixels with a colour of their own
        std::int64_t pastTable = 0;
    };
    Colours colourGrid(palette::Rgb missing) const;

    // The notes the reader made, in order.
    const std::vector<std::string>& notes() const { return notes_; }

    // The 24-bit rows, each with its whole pixels, as `use(row, pixels, whole)` takes them.
    template <typename Use>
    void eachColourRow(Use use) const {
        for (const Item& item : items_) {
            if (item.kind == Kind::colours) use(item.row, &bytes_[item.at], item.whole);
        }
    }

  private:
    enum class Kind { indices, colours, note };
    struct Item {
        Kind kind;
        int x;
        int row;
        std::size_t at;     // into values_, bytes_ or notes_
        std::size_t count;  // values or bytes
        std::size_t whole;
    };

    PictureInfo info_;
    std::vector<Item> items_;
    std::vector<std::uint16_t> values_;
    std::vector<unsigned char> bytes_;
    std::vector<std::string> notes_;
};

}  // namespace quendral::picture

/*
 * Keeps each call a pixel reader makes on a sink as an item, in order, with index values, 24-bit
 * colour bytes and note texts copied into separate pools that items point into by offset and
 * count. A replay walks the items and calls another sink the same way, while the grid methods lay
 * the kept pixels out row by row from the top.
 */
#include "picture/decoded_picture.h"

#include <algorithm>

namespace quendral::picture {

platform::Status DecodedPicture::indices(int x, int row, std::span<std::uint16_t> values,
                                         std::size_t whole) {
    // The item keeps an offset into values_, not a pointer, so later inserts that reallocate the
    // pool leave it valid.
    items_.push_back({Kind::indices, x, row, values_.size(), values.size(), whole});
    values_.insert(values_.end(), values.begin(), values.end());
    return {};
}

platform::Status DecodedPicture::colours(int row, std::span<const unsigned char> pixels,
                                         std::size_t whole) {
    items_.push_back({Kind::colours, 0, row, bytes_.size(), pixels.size(), whole});
    bytes_.insert(bytes_.end(), pixels.begin(), pixels.end());
    return {};
}

void DecodedPicture::note(std::string_view text) {
    // A note carries no pixels; its offset is its text's place in notes_.
    items_.push_back({Kind::note, 0, 0, notes_.size(), 0, 0});
    notes_.emplace_back(text);
}

platform::Status DecodedPicture::replay(PixelSink& sink) const {
    // Copying each run here keeps the pool as first read for every later replay or grid.
    std::vector<std::uint16_t> values;  // the sink may change them
    for (const Item& item : items_) {
        platform::Status handed;
        switch (item.kind) {
            case Kind::indices:
                values.assign(values_.begin() + static_cast<std::ptrdiff_t>(item.at),
                              values_.begin() + static_cast<std::ptrdiff_t>(item.at + item.count));
                handed = sink.indices(item.x, item.row, values, item.whole);
                break;
            case Kind::colours:
                handed = sink.colours(item.row, {&bytes_[item.at], item.count}, item.whole);
                break;
            case Kind::note:
                sink.note(notes_[item.at]);
                break;
        }
        // A note leaves handed as it was made, so only a sink's failure stops the replay, at that
        // item.
        if (!handed) return handed;
    }
    return {};
}

std::vector<std::uint16_t> DecodedPicture::indexGrid() const {
    const auto width = static_cast<std::size_t>(info_.width);
    // Every cell starts as kUnplaced, so a pixel no run reached stays marked.
    std::vector<std::uint16_t> grid(width * static_cast<std::size_t>(info_.height), kUnplaced);
    for (const Item& item : items_) {
        // Rows outside the picture, which a run-length cursor can reach, are skipped.
        if (item.kind != Kind::indices || item.row < 0 || item.row >= info_.height) continue;
        std::uint16_t* line = grid.data() + static_cast<std::size_t>(item.row) * width;
        const std::uint16_t* values = values_.data() + item.at;
        // Only the first whole values count. With x 3, whole 4 and width 5, columns 3 and 4 are
        // written, and 5 and 6 are dropped.
        for (std::size_t i = 0; i < item.whole; ++i) {
            const std::int64_t x = std::int64_t{item.x} + static_cast<std::int64_t>(i);
            if (x >= 0 && x < info_.width) line[x] = values[i];
        }
    }
    return grid;
}

DecodedPicture::Colours DecodedPicture::colourGrid(palette::Rgb missing) const {
    Colours out;
    const auto width = static_cast<std::size_t>(info_.width);
    out.colours.assign(width * static_cast<std::size_t>(info_.height), missing);
    // 24-bit rows hold colours, not indices; each is stored blue, green, red.
    if (info_.trueColour) {
        eachColourRow([&](int row, const unsigned char* bytes, std::size_t whole) {
            palette::Rgb* line = out.colours.data() + static_cast<std::size_t>(row) * width;
            for (std::size_t x = 0; x < whole; ++x)
                line[x] = {bytes[3 * x + 2], bytes[3 * x + 1], bytes[3 * x]};
            out.pixels += static_cast<std::int64_t>(whole);
        });
        return out;
    }
    // Going through the grid lets a later run over the same pixel replace an earlier one.
    const std::vector<std::uint16_t> indices = indexGrid();
    const ColourTable& table = info_.colourTable;
    for (std::size_t i = 0; i < indices.size(); ++i) {
        const std::uint16_t index = indices[i];
        if (index == kUnplaced) continue;
        ++out.pixels;
        if (index < table.size) {
            out.colours[i] = table.entries[index];
        } else {
            ++out.pastTable;
        }
    }
    return out;
}

}  // namespace quendral::picture

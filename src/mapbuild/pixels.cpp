#include "mapbuild/pixels.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "format/bitmap_layout.h"
#include "mapbuild/grid_file.h"
#include "mapbuild/host.h"
#include "mapbuild/pixel_values.h"

namespace quendral {
namespace {

// A channel's level L (0 to 5) is its value x 6 / 256. With a random number u, L becomes
// floor((4L + 2d) / 5), at most 5, with the draw d = floor(u x (L + 1)). That is L, or L - 1
// exactly when 2d < L: when d lies below m = ceil(L / 2), so when u x (L + 1) < m. With u's
// fraction U = u x 2^32 this is U < m x 2^32 / (L + 1), and U is whole: L drops exactly when
// U < ceil(m x 2^32 / (L + 1)), the level's threshold.
struct Channel {
    std::uint32_t dropBelow;  // the threshold
    std::uint8_t level;       // L, and its weights in the colour cube's index
    std::uint8_t level6;
    std::uint8_t level36;
};

// Each channel value's level and threshold, looked up as they are needed three times a pixel.
constexpr auto kChannels = [] {
    std::array<Channel, 256> channels{};
    for (std::uint64_t value = 0; value < 256; ++value) {
        const std::uint64_t level = value * 6 / 256;
        const std::uint64_t m = (level + 1) / 2;
        channels[value] = {static_cast<std::uint32_t>(((m << 32) + level) / (level + 1)),
                           static_cast<std::uint8_t>(level), static_cast<std::uint8_t>(6 * level),
                           static_cast<std::uint8_t>(36 * level)};
    }
    return channels;
}();

// The index drop for each set of dropped levels: red 4, green 2, blue 1.
constexpr std::array<unsigned char, 8> kDropWeights = {0, 1, 6, 7, 36, 37, 42, 43};

// A colour pixel's index; the drops are worked out without branches, as each is a toss-up.
unsigned colourIndex(unsigned blue, unsigned green, unsigned red, const std::uint32_t* u) {
    const Channel& r = kChannels[red];
    const Channel& g = kChannels[green];
    const Channel& b = kChannels[blue];
    const unsigned drops = static_cast<unsigned>(u[0] < r.dropBelow) << 2 |
                           static_cast<unsigned>(u[1] < g.dropBelow) << 1 |
                           static_cast<unsigned>(u[2] < b.dropBelow);
    return r.level36 + g.level6 + b.level - kDropWeights[drops];
}

// rgbindex for a row of pixels: the numbers that the row's colour pixels take are drawn at
// once, in the order in which rgbindex would take them.
void colourRow(Host& host, const unsigned char* bytes, std::span<std::uint16_t> values,
               std::vector<std::uint32_t>& draws) {
    std::size_t colours = 0;
    for (std::size_t x = 0; x < values.size(); ++x) {
        const unsigned char* pixel = bytes + 3 * x;
        colours += grey(pixel[0], pixel[1], pixel[2]) ? 0 : 1;
    }
    draws.resize(3 * colours);
    host.randoms(draws);
    const std::uint32_t* u = draws.data();
    for (std::size_t x = 0; x < values.size(); ++x) {
        const unsigned char* pixel = bytes + 3 * x;
        if (grey(pixel[0], pixel[1], pixel[2])) {
            values[x] = static_cast<std::uint16_t>(rgbindex(pixel[0], pixel[0], pixel[0], nullptr));
        } else {
            values[x] = static_cast<std::uint16_t>(rgbindex(pixel[0], pixel[1], pixel[2], u));
            u += 3;
        }
    }
}

// The terrain values of one stored row, left to right, of which the file holds the first
// `complete` pixels whole; by colour, the others are ocean.
void rowValues(Host& host, std::string_view row, int bits, std::span<std::uint16_t> values,
               std::size_t complete, PixelValuer& valuer, std::vector<std::uint32_t>& draws) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(row.data());
    const std::size_t width = values.size();
    switch (bits) {
        case 24:
            if (valuer.byColour()) {
                valuer.trueColour(bytes, values.first(complete));
            } else {
                colourRow(host, bytes, values, draws);
            }
            break;
        case 8:
            for (std::size_t x = 0; x < width; ++x)
                values[x] = bytes[x];
            break;
        case 4:
            for (std::size_t x = 0; x < width; ++x)
                values[x] = x % 2 == 0 ? bytes[x / 2] >> 4 : bytes[x / 2] & 0x0F;
            break;
        case 1:
            // The most significant bit is the leftmost pixel.
            for (std::size_t x = 0; x < width; ++x)
                values[x] = (bytes[x / 8] >> (7 - x % 8)) & 1;
            break;
        default:
            break;
    }
    if (bits != 24) valuer.indexed(values.first(complete));
    if (valuer.byColour())
        std::fill(values.begin() + static_cast<std::ptrdiff_t>(complete), values.end(), 0);
}

// Reads run-length data one byte at a time and places pixels at the decoder's cursor:
// x from the left edge and y from the bottom row, neither bounded by the picture.
class RleDecoder {
  public:
    RleDecoder(RunContext& run, bool fourBit) : run_(run), fourBit_(fourBit), valuer_(run, false) {
        pending_.reserve(static_cast<std::size_t>(run.state.pictureWidth));
    }

    platform::Status decode() {
        while (!stopped_ && status_) {
            item();
            if (!stopped_ && atEnd()) {
                stopped_ = true;
                cutShort_ = true;
            }
        }
        flush();
        taken();
        if (cutShort_ && status_ && !pastLastPixel()) run_.notices.emplace_back(kEndsEarly);
        if (status_) valuer_.report();
        return status_;
    }

  private:
    enum Escape { endOfLine = 0, endOfPicture = 1, delta = 2 };

    void item() {
        const int count = next();
        if (count < 0) return;
        if (count > 0) {
            encodedRun(count);
            return;  // no end test after an encoded run
        }
        const int escape = next();
        if (escape < 0) return;
        switch (escape) {
            case endOfLine:
                x_ = 0;
                ++y_;
                break;
            case endOfPicture:
                stopped_ = true;
                break;
            case delta:
                moveCursor();
                break;
            default:
                absoluteRun(escape);
                break;
        }
        if (pastLastPixel()) stopped_ = true;
    }

    bool pastLastPixel() const {
        const std::int64_t height = run_.state.pictureHeight;
        return y_ >= height || (y_ == height - 1 && x_ >= run_.state.pictureWidth);
    }

    void encodedRun(int count) {
        const int c = next();
        if (c < 0) return;
        const std::int64_t inside = insideCount(count);
        if (inside > 0 && status_) {
            const auto high = static_cast<std::uint16_t>(fourBit_ ? c >> 4 : c);
            const auto low = static_cast<std::uint16_t>(fourBit_ ? c & 0x0F : c);
            std::uint16_t* out = pendingRoom(inside);
            for (std::int64_t i = 0; i < inside; ++i)
                out[i] = i % 2 == 0 ? high : low;
        }
        x_ += count;
    }

    bool outside() const { return x_ >= run_.state.pictureWidth || y_ >= run_.state.pictureHeight; }

    // How many of `count` pixels from the cursor on fall inside the picture; the rest of
    // them fall outside too.
    std::int64_t insideCount(int count) const {
        if (y_ >= run_.state.pictureHeight) return 0;
        return std::clamp<std::int64_t>(run_.state.pictureWidth - x_, 0, count);
    }

    void moveCursor() {
        const int deltaX = next();
        const int deltaY = deltaX < 0 ? -1 : next();
        if (deltaY < 0) return;
        x_ += deltaX;
        y_ += deltaY;
    }

    void absoluteRun(int pixels) {
        const auto whole = static_cast<std::size_t>(fourBit_ ? (pixels + 1) / 2 : pixels);
        if (bytes_.size() - used_ >= whole + whole % 2) {
            // Every byte is at hand, so nothing cuts the run short: place it in one go.
            const auto* data = reinterpret_cast<const unsigned char*>(bytes_.data()) + used_;
            const std::int64_t inside = insideCount(pixels);
            if (inside > 0 && status_) {
                std::uint16_t* out = pendingRoom(inside);
                for (std::int64_t i = 0; i < inside; ++i) {
                    const unsigned char b = data[fourBit_ ? i / 2 : i];
                    out[i] = fourBit_ ? (i % 2 == 0 ? b >> 4 : b & 0x0F) : b;
                }
            }
            x_ += pixels;
            used_ += whole + whole % 2;  // padded to a whole 16-bit word
            return;
        }
        int dataBytes = 0;
        if (!fourBit_) {
            for (int i = 0; i < pixels && !stopped_; ++i, ++dataBytes)
                put(next());
        } else {
            for (int i = 0; i < pixels && !stopped_; i += 2, ++dataBytes) {
                const int b = next();
                put(b < 0 ? b : b >> 4);
                if (i + 1 < pixels) put(b < 0 ? b : b & 0x0F);
            }
        }
        if (dataBytes % 2 == 1 && !stopped_) next();  // pad to a whole 16-bit word
    }

    // Reads a byte; at the end of the file the item is cut short and decoding stops.
    int next() {
        if (stopped_) return -1;
        if (used_ == bytes_.size() && !refill()) {
            stopped_ = true;
            cutShort_ = true;
            return -1;
        }
        return static_cast<unsigned char>(bytes_[used_++]);
    }

    // The next bytes of the file, read ahead; false at its end or when it fails.
    bool refill() {
        taken();
        auto bytes = run_.picture.peek();
        if (!bytes) status_ = Unexpected{bytes.error()};
        if (!bytes || bytes->empty()) return false;
        bytes_ = *bytes;
        return true;
    }

    // Moves the file past the bytes taken from the read-ahead.
    void taken() {
        run_.picture.skip(used_);
        bytes_.remove_prefix(used_);
        used_ = 0;
    }

    bool atEnd() {
        if (used_ < bytes_.size()) return false;
        taken();
        return run_.picture.atEnd();
    }

    // Places a value at the cursor and moves right; a missing value places nothing.
    void put(int v) {
        if (v < 0) return;
        if (!outside() && status_) *pendingRoom(1) = static_cast<std::uint16_t>(v);
        ++x_;
    }

    // Room for `count` pixels from the cursor on, among the pixels not yet in the grid.
    // Pixels side by side in a row go to the grid together.
    std::uint16_t* pendingRoom(std::int64_t count) {
        const auto pending = static_cast<std::int64_t>(pending_.size());
        if (pending > 0 && (y_ != pendingY_ || x_ != pendingX_ + pending)) flush();
        if (pending_.empty()) {
            pendingX_ = x_;
            pendingY_ = y_;
        }
        const std::size_t at = pending_.size();
        pending_.resize(at + static_cast<std::size_t>(count));
        return pending_.data() + at;
    }

    // Hands the pending pixels to the grid, even after the file failed: they were decoded
    // before it did.
    void flush() {
        if (pending_.empty()) return;
        const std::int64_t row = run_.state.pictureHeight - 1 - pendingY_;
        valuer_.indexed(pending_);
        auto written = wset(run_, static_cast<int>(pendingX_), static_cast<int>(row), pending_);
        pending_.clear();
        if (status_ && !written) status_ = written;
    }

    RunContext& run_;
    const bool fourBit_;
    PixelValuer valuer_;
    std::int64_t x_ = 0;
    std::int64_t y_ = 0;
    bool stopped_ = false;
    bool cutShort_ = false;  // the data ended before its end-of-picture mark
    platform::Status status_;
    std::string_view bytes_;              // read ahead from the file's position on
    std::size_t used_ = 0;                // of bytes_
    std::vector<std::uint16_t> pending_;  // pixels not yet in the grid, from the cell below
    std::int64_t pendingX_ = 0;
    std::int64_t pendingY_ = 0;
};

}  // namespace

platform::Status readStoredRows(RunContext& run, int bits, const StoredRowUse& use) {
    const auto length = static_cast<std::size_t>(paddedRowLength(bits, run.state.pictureWidth));
    const auto width = static_cast<std::size_t>(run.state.pictureWidth);
    std::string last;  // a row that the file holds only part of, made whole with zero bytes
    for (int row = run.state.pictureHeight - 1; row >= 0; --row) {
        auto bytes = run.picture.peek(length);
        if (!bytes) return Unexpected{bytes.error()};
        std::string_view stored = bytes->substr(0, length);
        std::size_t complete = width;
        if (stored.size() == length) {
            run.picture.skip(length);
        } else {
            if (last.empty()) run.notices.emplace_back(kEndsEarly);
            auto part = run.picture.read(length);
            if (!part) return Unexpected{part.error()};
            complete = std::min(complete, part->size() * 8 / static_cast<std::size_t>(bits));
            last = std::move(*part);
            last.resize(length, '\0');
            stored = last;
        }
        if (auto used = use(row, stored, complete); !used) return used;
    }
    return {};
}

platform::Status readrows(RunContext& run, int bits) {
    std::vector<std::uint16_t> values(static_cast<std::size_t>(run.state.pictureWidth));
    std::vector<std::uint32_t> draws;
    PixelValuer valuer(run, bits == 24);
    auto status =
        readStoredRows(run, bits, [&](int row, std::string_view stored, std::size_t complete) {
            rowValues(run.host, stored, bits, values, complete, valuer, draws);
            // Gathered whole, the pixels the file no longer holds are told apart.
            if (run.gathered != nullptr) {
                std::fill(values.begin() + static_cast<std::ptrdiff_t>(complete), values.end(),
                          kUnplaced);
            }
            return wset(run, 0, row, values);
        });
    if (status) valuer.report();
    return status;
}

platform::Status readrle8(RunContext& run) {
    return RleDecoder{run, false}.decode();
}
platform::Status readrle4(RunContext& run) {
    return RleDecoder{run, true}.decode();
}

int rgbindex(std::uint8_t blue, std::uint8_t green, std::uint8_t red, const std::uint32_t* u) {
    if (grey(blue, green, red)) return 216 + blue / 8;
    return static_cast<int>(colourIndex(blue, green, red, u));
}

}  // namespace quendral

#include "picture/bmp_pixels.h"

#include <algorithm>
#include <string>
#include <vector>

#include "format/bitmap_layout.h"

namespace quendral::picture {
namespace {

// The indices of one stored row, left to right.
void rowIndices(const unsigned char* bytes, int bits, std::span<std::uint16_t> values) {
    const std::size_t width = values.size();
    switch (bits) {
        case 8:
            for (std::size_t x = 0; x < width; ++x)
                values[x] = bytes[x];
            break;
        case 4:
            for (std::size_t x = 0; x < width; ++x)
                values[x] = x % 2 == 0 ? bytes[x / 2] >> 4 : bytes[x / 2] & 0x0F;
            break;
        default:
            // The most significant bit is the leftmost pixel.
            for (std::size_t x = 0; x < width; ++x)
                values[x] = (bytes[x / 8] >> (7 - x % 8)) & 1;
            break;
    }
}

// Reads run-length data one byte at a time and places pixels at the decoder's cursor:
// x from the left edge and y from the bottom row, neither bounded by the picture.
class RleDecoder {
  public:
    RleDecoder(PictureBytes& bytes, const PictureInfo& info, PixelSink& sink, bool fourBit)
        : bytes_(bytes), width_(info.width), height_(info.height), sink_(sink), fourBit_(fourBit) {
        pending_.reserve(static_cast<std::size_t>(info.width));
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
        if (cutShort_ && status_ && !pastLastPixel()) sink_.note(kEndsEarly);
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

    bool pastLastPixel() const { return y_ >= height_ || (y_ == height_ - 1 && x_ >= width_); }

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

    bool outside() const { return x_ >= width_ || y_ >= height_; }

    // How many of `count` pixels from the cursor on fall inside the picture; the rest of
    // them fall outside too.
    std::int64_t insideCount(int count) const {
        if (y_ >= height_) return 0;
        return std::clamp<std::int64_t>(width_ - x_, 0, count);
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
        if (window_.size() - used_ >= whole + whole % 2) {
            // Every byte is at hand, so nothing cuts the run short: place it in one go.
            const auto* data = reinterpret_cast<const unsigned char*>(window_.data()) + used_;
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

    // Reads a byte; at the end of the data the item is cut short and decoding stops.
    int next() {
        if (stopped_) return -1;
        if (used_ == window_.size() && !refill()) {
            stopped_ = true;
            cutShort_ = true;
            return -1;
        }
        return static_cast<unsigned char>(window_[used_++]);
    }

    // The next bytes, read ahead; false at their end or when reading fails.
    bool refill() {
        taken();
        auto bytes = bytes_.peek();
        if (!bytes) status_ = Unexpected{bytes.error()};
        if (!bytes || bytes->empty()) return false;
        window_ = *bytes;
        return true;
    }

    // Moves the bytes' offset past those taken from the read-ahead.
    void taken() {
        bytes_.skip(used_);
        window_.remove_prefix(used_);
        used_ = 0;
    }

    bool atEnd() {
        if (used_ < window_.size()) return false;
        taken();
        return bytes_.atEnd();
    }

    // Places a value at the cursor and moves right; a missing value places nothing.
    void put(int v) {
        if (v < 0) return;
        if (!outside() && status_) *pendingRoom(1) = static_cast<std::uint16_t>(v);
        ++x_;
    }

    // Room for `count` pixels from the cursor on, among the pixels not yet handed over.
    // Pixels side by side in a row go to the sink together.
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

    // Hands the pending pixels over, even after reading failed: they were decoded before it
    // did.
    void flush() {
        if (pending_.empty()) return;
        const std::int64_t row = height_ - 1 - pendingY_;
        auto handed = sink_.indices(static_cast<int>(pendingX_), static_cast<int>(row), pending_,
                                    pending_.size());
        pending_.clear();
        if (status_ && !handed) status_ = handed;
    }

    PictureBytes& bytes_;
    const std::int64_t width_;
    const std::int64_t height_;
    PixelSink& sink_;
    const bool fourBit_;
    std::int64_t x_ = 0;
    std::int64_t y_ = 0;
    bool stopped_ = false;
    bool cutShort_ = false;  // the data ended before its end-of-picture mark
    platform::Status status_;
    std::string_view window_;             // read ahead from the bytes' offset on
    std::size_t used_ = 0;                // of window_
    std::vector<std::uint16_t> pending_;  // pixels not yet handed over, from the cell below
    std::int64_t pendingX_ = 0;
    std::int64_t pendingY_ = 0;
};

}  // namespace

platform::Status readrows(PictureBytes& bytes, const PictureInfo& info, PixelSink& sink) {
    const int bits = info.bits;
    const auto length = static_cast<std::size_t>(paddedRowLength(bits, info.width));
    const auto width = static_cast<std::size_t>(info.width);
    std::vector<std::uint16_t> values(info.trueColour ? 0 : width);
    std::string last;  // a row that the file holds only part of, made whole with zero bytes
    for (int row = info.height - 1; row >= 0; --row) {
        auto peeked = bytes.peek(length);
        if (!peeked) return Unexpected{peeked.error()};
        std::string_view stored = peeked->substr(0, length);
        std::size_t whole = width;
        if (stored.size() == length) {
            bytes.skip(length);
        } else {
            if (last.empty()) sink.note(kEndsEarly);
            auto part = bytes.read(length);
            if (!part) return Unexpected{part.error()};
            whole = std::min(whole, part->size() * 8 / static_cast<std::size_t>(bits));
            last = std::move(*part);
            last.resize(length, '\0');
            stored = last;
        }
        const auto* data = reinterpret_cast<const unsigned char*>(stored.data());
        platform::Status handed;
        if (info.trueColour) {
            handed = sink.colours(row, {data, 3 * width}, whole);
        } else {
            rowIndices(data, bits, values);
            handed = sink.indices(0, row, values, whole);
        }
        if (!handed) return handed;
    }
    return {};
}

platform::Status readrle8(PictureBytes& bytes, const PictureInfo& info, PixelSink& sink) {
    return RleDecoder{bytes, info, sink, false}.decode();
}

platform::Status readrle4(PictureBytes& bytes, const PictureInfo& info, PixelSink& sink) {
    return RleDecoder{bytes, info, sink, true}.decode();
}

platform::Status readPixels(PictureBytes& bytes, const PictureInfo& info, PixelSink& sink) {
    switch (info.encoding) {
        case Encoding::rows:
            return readrows(bytes, info, sink);
        case Encoding::runLength8:
            return readrle8(bytes, info, sink);
        case Encoding::runLength4:
            return readrle4(bytes, info, sink);
    }
    return {};
}

}  // namespace quendral::picture

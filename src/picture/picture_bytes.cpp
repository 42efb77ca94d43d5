/*
 * Reads a picture's bytes through one interface, whether they come from a BufferedFile or from a
 * view of memory. Each method hands over to the file when one was given, and otherwise works on
 * the view with an offset of its own, which read() and skip() move on and seek() holds at 0 or
 * above.
 */
#include "picture/picture_bytes.h"

#include <algorithm>

namespace quendral::picture {

std::string_view PictureBytes::rest() const {
    // An offset skipped past the end is held to the length, so substr() gets a position it accepts
    // and the rest comes out empty.
    const auto at = static_cast<std::size_t>(std::min<std::int64_t>(offset_, length()));
    return memory_.substr(at);
}

Expected<std::string, platform::FileError> PictureBytes::readAt(std::int64_t offset,
                                                                std::size_t count) {
    if (file_ != nullptr) return file_->readAt(offset, count);
    seek(offset);
    return read(count);
}

Expected<std::string, platform::FileError> PictureBytes::read(std::size_t count) {
    if (file_ != nullptr) return file_->read(count);
    std::string bytes{rest().substr(0, count)};
    offset_ += static_cast<std::int64_t>(bytes.size());
    return bytes;
}

Expected<std::string_view, platform::FileError> PictureBytes::peek(std::size_t atLeast) {
    if (file_ != nullptr) return file_->peek(atLeast);
    // In memory every byte is already at hand, so the whole rest is returned whatever `atLeast`
    // asks.
    return rest();
}

void PictureBytes::skip(std::size_t count) {
    if (file_ != nullptr) {
        file_->skip(count);
    } else {
        offset_ += static_cast<std::int64_t>(count);
    }
}

void PictureBytes::seek(std::int64_t offset) {
    if (file_ != nullptr) {
        file_->seek(offset);
    } else {
        offset_ = std::max<std::int64_t>(0, offset);
    }
}

std::int64_t PictureBytes::offset() const {
    return file_ != nullptr ? file_->offset() : offset_;
}

std::int64_t PictureBytes::length() const {
    return file_ != nullptr ? file_->length() : static_cast<std::int64_t>(memory_.size());
}

}  // namespace quendral::picture

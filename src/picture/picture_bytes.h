#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "format/expected.h"
#include "platform/buffered_file.h"
#include "platform/file_error.h"

// The bytes of a picture, from an open file or from memory, read as the picture reader reads
// them: fields at offsets, then the pixel data from the current offset on.
namespace quendral::picture {

class PictureBytes {
  public:
    // The file's bytes; the file stays the caller's and must outlive this.
    explicit PictureBytes(platform::BufferedFile& file) : file_(&file) {}
    // Bytes in memory, which must outlive this.
    explicit PictureBytes(std::string_view bytes) : memory_(bytes) {}

    // Up to `count` bytes from `offset` on; fewer where the picture ends first.
    Expected<std::string, platform::FileError> readAt(std::int64_t offset, std::size_t count);
    // Up to `count` bytes from the current offset on, which moves past them.
    Expected<std::string, platform::FileError> read(std::size_t count);
    // The bytes at hand from the current offset on, at least `atLeast` where the picture holds
    // them; empty at its end. The view lasts until the bytes are next used.
    Expected<std::string_view, platform::FileError> peek(std::size_t atLeast = 1);
    void skip(std::size_t count);
    void seek(std::int64_t offset);

    std::int64_t offset() const;
    std::int64_t length() const;
    bool atEnd() const { return offset() >= length(); }

  private:
    std::string_view rest() const;

    platform::BufferedFile* file_ = nullptr;
    std::string_view memory_;
    std::int64_t offset_ = 0;  // in memory
};

}  // namespace quendral::picture

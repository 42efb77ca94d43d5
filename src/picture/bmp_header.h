#pragma once

#include <cstdint>
#include <string_view>

#include "format/expected.h"
#include "format/picture_limits.h"
#include "picture/picture_bytes.h"
#include "picture/picture_info.h"
#include "platform/failure.h"

// Reads and checks the headers at the start of a Windows bitmap, in the order the file lays
// them out, and leaves the bytes' offset at the first byte of the pixel data.
namespace quendral::picture {

inline constexpr std::string_view kNotValidBitmap = "Not a valid Bitmap file.";

// How far the header reading got: each stage is passed before the next begins, and a run
// shows its progress at the boundaries.
enum class HeaderStage {
    none,
    infoSize,  // the signature checked and the info header's size read
    limits,    // the info header read and the picture's size within every limit
    complete,  // compression and colours used read: the pixel data's start is known
};

struct BmpHeader {
    PictureInfo info;
    std::int64_t pixelData = 0;  // where the pixel data begins
};

// Why a picture's header was refused, and the stages it passed first.
struct HeaderRefusal {
    Failure failure;
    HeaderStage passed = HeaderStage::none;
};

// The headers of the bitmap in `bytes`; the colour table only `withColourTable`.
Expected<BmpHeader, HeaderRefusal> readBmpHeader(PictureBytes& bytes, bool withColourTable);

}  // namespace quendral::picture

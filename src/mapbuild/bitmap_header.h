#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "format/expected.h"
#include "format/picture_limits.h"
#include "platform/failure.h"
#include "mapbuild/run_context.h"

// Reads and checks the headers at the start of the picture , in the order the file
// lays them out. Each stage leaves the read position where the next one begins; after the
// last it stands at the first byte of the pixel data. The colour table is only skipped.
namespace quendral {

inline constexpr std::string_view kNotValidBitmap = "Not a valid Bitmap file.";
struct BitmapHeader {
    std::int16_t headerSize = 0;        // low half of the info header's size field
    std::uint32_t headerSizeField = 0;  // the whole size field
    std::string infoHeader;             // the info header's first bytes, 12 or 40
    std::int64_t colourTableAt = 0;     // just after the whole info header
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int16_t bitCount = 0;
    std::uint16_t compression = 0;  // low 16 bits of the field; 0 without one
    std::int32_t coloursUsed = 0;
};

// The pixel decoders, chosen by compression first and bit count second.
enum class Decoder { rows24, rows8, rows4, rows1, rle8, rle4 };

Check checkSignature(RunContext& run);
Check readInfoSize(RunContext& run, BitmapHeader& header);
// Sets the picture width and skips the colour table the bit count implies. The 108- and 124-byte
// headers that today's paint programs write begin with the 40-byte form and are read as it.
Check readInfoHeader(RunContext& run, BitmapHeader& header);
// Sets the picture height when the picture's size is within every limit.
Check checkLimits(RunContext& run, const BitmapHeader& header);
// Compression and colours used of a 40-byte (or longer) header; leaves the position at the
// pixel data.
Check readExtended(RunContext& run, BitmapHeader& header);

Expected<Decoder, Refusal> chooseDecoder(const BitmapHeader& header);

}  // namespace quendral

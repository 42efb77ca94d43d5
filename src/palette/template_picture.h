#pragma once

#include <string>
#include <string_view>

#include "format/expected.h"

// A paint-ready picture: 8 bits per pixel, uncompressed, every pixel index 0 (ocean), and a
// colour table in which each terrain index shows its terrain's colour.
namespace quendral::palette {

struct PictureSize {
    int width = 0;
    int height = 0;
    bool operator==(const PictureSize&) const = default;
};

// Reads "WIDTHxHEIGHT" and checks it against the limits every picture must pass; the error
// says what is wrong in words.
Expected<PictureSize, std::string> parseSize(std::string_view text);

// The bytes of the template file for a size that passed parsesize().
std::string templatePicture(PictureSize size);

// The same picture with `indices` as its pixels: width x height bytes, top row first.
std::string templatePicture(PictureSize size, std::string_view indices);

}  // namespace quendral::palette

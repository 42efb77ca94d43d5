#pragma once

namespace quendral::palette {

// A colour as a picture's colour table or a 24-bit pixel holds it.
struct Rgb {
    unsigned char red = 0;
    unsigned char green = 0;
    unsigned char blue = 0;
    constexpr bool operator==(const Rgb&) const = default;
};

}  // namespace quendral::palette

#pragma once

// What the safety tests share on every system: their pictures and the maps they give.
#include <gtest/gtest.h>

#include <string>

#include "support/bmp_builder.h"
#include "support/convert_program.h"
#include "support/temp_dir.h"

namespace quendral::testing {

inline std::string safetypicture(int value, int width = 150, int height = 200) {
    return patternpicture(width, height, [value](int x, int y) { return (x + y + value) % 22; });
}

// The map a picture gives, made alone.
inline std::string mapof(const std::string& bytes) {
    TempDir dir;
    dir.write("p.bmp", bytes);
    EXPECT_EQ(convert(dir, "-q p.bmp").status, 0);
    return dir.read("p.mp");
}

}  // namespace quendral::testing

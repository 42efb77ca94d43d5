#pragma once

// What the safety tests share on every system: their pictures and the maps they give.
#include <gtest/gtest.h>

#include <string>

#include "support/bmp_builder.h"
#include "support/convert_program.h"
#include "support/temp_dir.h"

namespace quendral::testing {

inline std::string safetyPicture(int value, int width = 150, int height = 200) {
    return patternPicture(width, height, [value](int x, int y) { return (x + y + value) % 22; });
}

// The map a picture gives, made alone.
inline std::string mapOf(const std::string& bytes) {
    TemporaryDirectory directory;
    directory.write("p.bmp", bytes);
    EXPECT_EQ(convert(directory, "-q p.bmp").status, 0);
    return directory.read("p.mp");
}

}  // namespace quendral::testing

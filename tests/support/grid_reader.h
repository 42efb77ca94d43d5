#pragma once

#include <string>
#include <vector>

namespace quendral::testing {

// The values of a grid file, top row first, read as plain numbers in file order after the
// header line (the exact layout is checked elsewhere).
inline std::vector<std::vector<int>> gridValues(const std::string& grid, int width, int height) {
    std::vector<int> numbers;
    std::size_t i = grid.find('\n') + 1;
    while (i < grid.size()) {
        if (grid[i] >= '0' && grid[i] <= '9') {
            int v = 0;
            while (i < grid.size() && grid[i] >= '0' && grid[i] <= '9')
                v = v * 10 + (grid[i++] - '0');
            numbers.push_back(v);
        } else {
            ++i;
        }
    }
    std::vector<std::vector<int>> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::size_t at = static_cast<std::size_t>(y * width + x);
            rows[static_cast<std::size_t>(y)].push_back(at < numbers.size() ? numbers[at] : -1);
        }
    }
    return rows;
}

}  // namespace quendral::testing

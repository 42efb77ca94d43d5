#pragma once

#include <string>

// Standard error without the lines that warn of a map breaking the game's conventions (no
// ocean, one landmass only ...), for tests of other things, whose pictures were never meant
// to be playable maps. The warnings have tests of their own.
namespace quendral::testing {

inline std::string withoutMapWarnings(const std::string& err) {
    std::string kept;
    std::size_t start = 0;
    while (start < err.size()) {
        std::size_t end = err.find('\n', start);
        end = end == std::string::npos ? err.size() : end + 1;
        const std::string line = err.substr(start, end - start);
        if (line.find(": warning: ") == std::string::npos) kept += line;
        start = end;
    }
    return kept;
}

}  // namespace quendral::testing

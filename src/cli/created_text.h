#pragma once

#include <string>

// The line that ends a piece of work: "Done!  " and what was written, as the map's own
// completion text has it.
namespace quendral::cli {

inline std::string createdText(const std::string& file) {
    return "Done!  " + file + " has been created.";
}

// A map and its preview, written by one run.
inline std::string createdText(const std::string& map, const std::string& preview) {
    return "Done!  " + map + " and " + preview + " have been created.";
}

}  // namespace quendral::cli

#pragma once

#include <string>
#include <string_view>

#include "format/expected.h"

namespace quendral {

inline constexpr std::string_view kErrorTitle = "Error!";

// A message for the user that ends what was asked: its text and its message box's title,
// and, where the text alone would leave the user guessing, a note on what to do: a second
// paragraph in a message box, a line of its own on the command line.
struct Refusal {
    std::string text;
    std::string title;
    std::string note = {};
    bool operator==(const Refusal&) const = default;
};

using Check = Expected<void, Refusal>;

}  // namespace quendral

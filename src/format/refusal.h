#pragma once

#include <string>
#include <string_view>

#include "format/expected.h"

namespace quendral {

inline constexpr std::string_view kErrorTitle = "Error!";

// A message for the user that ends what was asked: its text and its message box's title.
struct Refusal {
    std::string text;
    std::string title;
    bool operator==(const Refusal&) const = default;
};

using Check = Expected<void, Refusal>;

}  // namespace quendral

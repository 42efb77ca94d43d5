#pragma once

#include <string>
#include <string_view>

#include "format/expected.h"
#include "platform/file_error.h"

namespace quendral {

inline constexpr std::string_view kErrorTitle = "Error!";

// A message for the user that ends the run.
struct Refusal {
    std::string text;
    std::string title;
    bool operator==(const Refusal&) const = default;
};

using Check = Expected<void, Refusal>;

// The message for a file that could not be opened, read, created, written or deleted.
std::string fileFailureText(const platform::FileError& error);
Refusal fileRefusal(const platform::FileError& error);

// "<base> is being converted by another run.  Conversion aborted."
std::string beingConvertedText(std::string_view base);

}  // namespace quendral

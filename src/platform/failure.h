#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "format/expected.h"
#include "format/refusal.h"
#include "platform/file_error.h"

// What ends a step of the core: a refusal in the user's words, or a file that failed. A file
// error becomes words once, where the run hands its outcome to the front end.
namespace quendral {

using Failure = std::variant<Refusal, platform::FileError>;

template <typename T>
using MayFail = Expected<T, Failure>;

// The message for a file that could not be opened, read, created, written or deleted.
std::string fileFailureText(const platform::FileError& error);
Refusal fileRefusal(const platform::FileError& error);

// The words of a failure, for the front end.
Refusal refusalOf(const Failure& failure);

// "<base> is being converted by another run.  Conversion aborted."
std::string beingConvertedText(std::string_view base);

}  // namespace quendral

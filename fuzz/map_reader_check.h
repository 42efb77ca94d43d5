#pragma once

#include <string>
#include <string_view>

// Arbitrary bytes taken as a map file: the reader refuses them with a reason, or reads a map
// whose picture converts to a map that reads back as the same picture, with nothing lost.
// A broken promise aborts with a line that says which one.
namespace quendral::fuzzing {

// `label` names the input in the message of a broken promise.
void checkMapReader(std::string_view map, const std::string& label);

}  // namespace quendral::fuzzing

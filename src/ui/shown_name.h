#pragma once

#include <string>
#include <string_view>

// How the windows show a name the system gave as bytes: UTF-8 as it is, and every byte that
// is not part of a UTF-8 character as \xNN, as the command line shows it. Two names that differ
// in their bytes never look alike, and the run still gets the very bytes.
namespace quendral::ui {

std::string shownName(std::string_view bytes);

// Whether the bytes are UTF-8 throughout.
bool isUtf8(std::string_view bytes);

}  // namespace quendral::ui

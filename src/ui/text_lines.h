#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A text broken into lines no wider than a room, the same for every toolkit: the toolkit only
// measures and draws the lines it is given.
namespace quendral::ui {

// The index of the character after the one at `at` in UTF-8 text, so that no character is cut
// in two.
std::size_t nextCharacter(std::string_view text, std::size_t at);

// The text's lines, none wider than `lineWidth` as `widthOf` measures them. Lines break at
// blanks, which the break swallows; a word too wide for a line of its own (a path has no blanks
// to break at) starts where the line has room and is broken between any two characters.
std::vector<std::string> breakLines(std::string_view text, int lineWidth,
                                    const std::function<int(std::string_view)>& widthOf);

}  // namespace quendral::ui

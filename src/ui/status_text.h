#pragma once

#include <functional>
#include <string>
#include <string_view>

// What the Status window's text shows, line by line, whatever toolkit draws it.
namespace quendral::ui {

struct StatusText {
    // The lines to show, parted by '\n'.
    std::string shown;
    // How many lines the text takes: never fewer than StatusWindowDesign::textLines.
    int lines = 0;
    // Part of the text was elided: the whole text belongs in the tool tip.
    bool cut = false;
};

// The text, as `widthOf` measures it in lines `lineWidth` wide. The window grows for a long map
// name but not for its folder: the text takes the lines it needs with the folder as the
// ellipsis alone (StatusWindowDesign::textLines at least, and more only up to
// StatusWindowDesign::mostTextLines), and then as much of `folder` as fits them. Only a name too
// long for the capped lines loses its middle; `name` is the file name quoted after the folder. A
// text that does not quote the folder is only broken into lines.
StatusText fitStatusText(std::string_view text, std::string_view folder, std::string_view name,
                         int lineWidth, const std::function<int(std::string_view)>& widthOf);

}  // namespace quendral::ui

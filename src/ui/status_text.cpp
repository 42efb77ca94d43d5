/*
 * Fits the Status window's text into a line budget. withLeastFolder replaces the quoted folder
 * with the ellipsis alone. fitStatusText counts the lines of that shortest form to choose the
 * budget, lets elidePath fit the full text to it, and joins the resulting lines with newlines.
 */
#include "ui/status_text.h"

#include <algorithm>

#include "ui/path_text.h"
#include "ui/text_lines.h"
#include "ui/window_design.h"

namespace quendral::ui {
namespace {

using Design = StatusWindowDesign;

// The text with the folder it quotes as the ellipsis alone: the least the path can show.
std::string withLeastFolder(std::string_view text, std::string_view folder) {
    // Only the first place the folder is quoted is replaced; an empty folder leaves the text
    // whole.
    const std::size_t at = folder.empty() ? std::string_view::npos : text.find(folder);
    if (at == std::string_view::npos) return std::string(text);
    return std::string(text.substr(0, at)) + std::string(kEllipsis) +
           std::string(text.substr(at + folder.size()));
}

}  // namespace

StatusText fitStatusText(std::string_view text, std::string_view folder, std::string_view name,
                         int lineWidth, const std::function<int(std::string_view)>& widthOf) {
    const auto linesOf = [&](std::string_view piece) {
        return static_cast<int>(breakLines(piece, lineWidth, widthOf).size());
    };
    // For example, a shortest form of 1 line is raised to textLines, and one of 9 lines is capped
    // at mostTextLines.
    const int room = std::clamp(linesOf(withLeastFolder(text, folder)), Design::textLines,
                                Design::mostTextLines);
    const TextMeasure measure{widthOf,
                              [&](std::string_view piece) { return linesOf(piece) <= room; }};
    const std::string fitted = elidePath(text, folder, name, measure);
    // cut is true whenever elidePath changed anything.
    StatusText status{.shown = {}, .lines = 0, .cut = fitted != text};
    for (const std::string& line : breakLines(fitted, lineWidth, widthOf)) {
        status.shown += (status.lines == 0 ? "" : "\n") + line;
        ++status.lines;
    }
    // A short text still reports the design's line count, so the window never shrinks below its
    // first size.
    status.lines = std::max(status.lines, Design::textLines);
    return status;
}

}  // namespace quendral::ui

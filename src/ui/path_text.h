#pragma once

#include <functional>
#include <string>
#include <string_view>

// Texts that quote a path, made to fit the room they are shown in. The toolkit measures; the
// choice of what to cut is made here, the same for every toolkit.
namespace quendral::ui {

inline constexpr std::string_view kEllipsis = "\u2026";

// How a toolkit measures a text in the face of the control that shows it.
struct TextMeasure {
    // The advance of the text on one line, in pixels.
    std::function<int(std::string_view)> width;
    // Whether the text, laid out as the control lays it out (alignment, wrapping), fits its room.
    std::function<bool(std::string_view)> fits;
};

// The text when it is no wider than `width`; otherwise its two ends, as much of each as fits
// with an ellipsis between them, adding a character at each end in turn. Empty when not even
// the ellipsis fits.
std::string elideMiddle(std::string_view text, int width,
                        const std::function<int(std::string_view)>& widthOf);

// The text as it is when it fits; otherwise the path it quotes is shortened, no more than
// needed, so that the words before and after the path still show: first the middle of
// `folder` (down to the ellipsis alone, never to nothing, so that the path does not seem to
// lie elsewhere), then the middle of `name`, the file name quoted after the folder. An empty
// name, or a text without the folder, is not cut there.
std::string elidePath(std::string_view text, std::string_view folder, std::string_view name,
                      const TextMeasure& measure);

// The same for a text that quotes a folder but no known name.
std::string elideFolder(std::string_view text, std::string_view folder, const TextMeasure& measure);

}  // namespace quendral::ui

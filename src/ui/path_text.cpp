#include "ui/path_text.h"

namespace quendral::ui {
namespace {

// Steps over whole characters of UTF-8 text, so that no character is cut in two.
std::size_t nextCharacter(std::string_view text, std::size_t at) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
        ++at;
    return at;
}

std::size_t previousCharacter(std::string_view text, std::size_t at) {
    --at;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
        --at;
    return at;
}

}  // namespace

std::string elideMiddle(std::string_view text, int width,
                        const std::function<int(std::string_view)>& widthOf) {
    if (text.size() <= 1 || widthOf(text) <= width) return std::string(text);
    const int room = width - widthOf(kEllipsis);
    if (room < 0) return {};
    std::size_t left = 0;
    std::size_t right = text.size();
    std::size_t nextLeft = 0;
    std::size_t nextRight = text.size();
    do {
        left = nextLeft;
        right = nextRight;
        nextLeft = nextCharacter(text, nextLeft);
        nextRight = previousCharacter(text, nextRight);
    } while (nextLeft < text.size() && nextRight > 0 &&
             widthOf(text.substr(0, nextLeft)) + widthOf(text.substr(nextRight)) < room);
    return std::string(text.substr(0, left)) + std::string(kEllipsis) +
           std::string(text.substr(right));
}

std::string elideFolder(std::string_view text, std::string_view folder,
                        const TextMeasure& measure) {
    const std::size_t at = folder.empty() ? std::string_view::npos : text.find(folder);
    if (at == std::string_view::npos || measure.fits(text)) return std::string(text);
    const auto with = [&](int width) {
        return std::string(text.substr(0, at)) + elideMiddle(folder, width, measure.width) +
               std::string(text.substr(at + folder.size()));
    };
    // The widest elided folder that fits: the fit only gets easier as the width shrinks.
    int low = 0;
    int high = measure.width(folder);
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (measure.fits(with(middle))) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return with(low);
}

}  // namespace quendral::ui

/*
 * Shortens texts that quote a path so they fit their control; all widths and fit tests come from
 * the caller's TextMeasure. elideMiddle cuts the middle of one string, character by character.
 * elidePath applies it first to the folder and then to the name inside a longer text. It finds the
 * widest widths by binary search in widestFitting.
 */
#include "ui/path_text.h"

#include "ui/text_lines.h"

namespace quendral::ui {
namespace {

// Steps back over a whole character of UTF-8 text, as nextCharacter steps forward.
std::size_t previousCharacter(std::string_view text, std::size_t at) {
    --at;
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so they are skipped back to a lead
    // byte or to the start.
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
        --at;
    return at;
}

// The widest width from `least` to `most` at which `fitsAt` holds, or `least` when none does:
// the fit only gets easier as the width shrinks.
template <typename Fits>
int widestFitting(int least, int most, const Fits& fitsAt) {
    while (least < most) {
        // Rounds up so the range always narrows: with least 10 and most 11, middle is 11, and
        // either branch ends the loop.
        const int middle = (least + most + 1) / 2;
        if (fitsAt(middle)) {
            least = middle;
        } else {
            most = middle - 1;
        }
    }
    return least;
}

}  // namespace

std::string elideMiddle(std::string_view text, int width,
                        const std::function<int(std::string_view)>& widthOf) {
    if (text.size() <= 1 || widthOf(text) <= width) return std::string(text);
    const int room = width - widthOf(kEllipsis);
    // room is what is left for text beside the ellipsis; below zero not even the ellipsis fits.
    if (room < 0) return {};
    std::size_t left = 0;
    std::size_t right = text.size();
    std::size_t nextLeft = 0;
    std::size_t nextRight = text.size();
    // Each pass grows the kept start and end by one character but keeps the pair from before, so
    // the result is the last pair whose widths sum to less than room. The first pair is empty,
    // which gives the ellipsis alone.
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

std::string elidePath(std::string_view text, std::string_view folder, std::string_view name,
                      const TextMeasure& measure) {
    const std::size_t at = folder.empty() ? std::string_view::npos : text.find(folder);
    if (at == std::string_view::npos || measure.fits(text)) return std::string(text);
    const std::size_t after = at + folder.size();
    // The name is looked for only after the folder; when it is absent, shownName is empty and the
    // text is not cut there.
    std::size_t nameAt = name.empty() ? std::string_view::npos : text.find(name, after);
    if (nameAt == std::string_view::npos) nameAt = after;
    const std::string_view shownName = text.substr(nameAt, nameAt == after ? 0 : name.size());
    const auto with = [&](int folderWidth, int nameWidth) {
        return std::string(text.substr(0, at)) + elideMiddle(folder, folderWidth, measure.width) +
               std::string(text.substr(after, nameAt - after)) +
               elideMiddle(shownName, nameWidth, measure.width) +
               std::string(text.substr(nameAt + shownName.size()));
    };
    const int least = measure.width(kEllipsis);
    const int wholeName = measure.width(shownName);
    // The folder is shortened first with the name whole, never below the ellipsis width.
    const int folderWidth = widestFitting(least, measure.width(folder), [&](int width) {
        return measure.fits(with(width, wholeName));
    });
    if (shownName.empty() || measure.fits(with(folderWidth, wholeName)))
        return with(folderWidth, wholeName);
    // Only when the name cannot stay whole is the folder left at the ellipsis and the name
    // shortened; when nothing fits, both end at their least.
    const int nameWidth = widestFitting(
        least, wholeName, [&](int width) { return measure.fits(with(least, width)); });
    return with(least, nameWidth);
}

std::string elideFolder(std::string_view text, std::string_view folder,
                        const TextMeasure& measure) {
    return elidePath(text, folder, {}, measure);
}

}  // namespace quendral::ui

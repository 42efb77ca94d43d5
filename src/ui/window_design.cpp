/*
 * Holds the toolkit-independent texts and sizing rules. It builds the About box lines and the
 * bar's percentage label, and it fits a grown window onto the screen's working area.
 */
#include "ui/window_design.h"

#include <algorithm>
#include <cmath>

#include "ui/contact.h"

namespace quendral::ui {

std::string authorText() {
    return kAuthor;
}

std::string versionText() {
    return std::string("Version ") + kVersion;
}

std::string contactText(std::string_view email, std::string_view homePage) {
    // With neither an address nor a home page, the sentence falls back to reportAddress.
    if (email.empty() && homePage.empty()) {
        return "Send questions and reports to " + reportAddress(email) + ".";
    }
    std::string text;
    if (!email.empty()) text = "Email:  " + std::string{email};
    if (!email.empty() && !homePage.empty()) text += "   ";
    if (!homePage.empty()) text += "Internet:  " + std::string{homePage};
    return text;
}

std::string percentText(float percent) {
    // Rounds to the nearest whole number: 0.4 gives "%", 49.5 gives "50%".
    const long whole = std::lround(percent);
    return (whole == 0 ? std::string() : std::to_string(whole)) + '%';
}

// Example: a work area 1000 high starting at 0, with margin 100, allows 900. A frame 950 high is
// cut by 50, and its top is held between 0 and 1000 - 50 - 900 = 50.
ScreenFit fitOnScreen(const PixelRect& frame, const PixelRect& work, int margin) {
    const int cut = std::max(0, frame.height - std::max(0, work.height - margin));
    const auto onto = [margin](int at, int size, int start, int room) {
        return std::max(std::min(at, start + room - margin / 2 - size), start);
    };
    return {onto(frame.left, frame.width, work.left, work.width),
            onto(frame.top, frame.height - cut, work.top, work.height), cut};
}

}  // namespace quendral::ui

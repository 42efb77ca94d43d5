/*
 * Builds one terminal line of label, bar and percentage. fittedLine picks the bar width and hands
 * the pieces to progressLine; when even the narrowest bar leaves too little room, it first cuts
 * the label's front with labelTail, and failing that drops the label.
 */
#include "cli/progress_line.h"

#include <algorithm>
#include <cstdio>

#include "cli/printable.h"

namespace quendral::cli {
namespace {

constexpr int kWidestBar = 30;
constexpr int kNarrowestBar = 10;
constexpr int kFrame = 8;  // " [", "]" and a five-column percentage
constexpr std::string_view kCut = "...";

// The last `keep` columns of a label, after a mark that shows it was cut.
std::string labelTail(const std::string& label, int keep) {
    if (keep <= static_cast<int>(kCut.size())) return "";
    std::size_t start = 0;
    // Skips that many characters, each a lead byte with its continuation bytes, so that mark and
    // tail together fill keep columns: a 20-column label kept to 12 skips 20 - 12 + 3 = 11.
    for (auto excess = columns(label) - static_cast<std::size_t>(keep) + kCut.size();
         excess > 0 && start < label.size(); --excess) {
        do
            ++start;
        while (start < label.size() && (static_cast<unsigned char>(label[start]) & 0xC0) == 0x80);
    }
    return std::string{kCut} + label.substr(start);
}

}  // namespace

std::string progressLine(const std::string& label, float percent, int barWidth) {
    const float clamped = std::clamp(percent, 0.0f, 100.0f);
    const int filled = static_cast<int>(clamped * static_cast<float>(barWidth) / 100.0f);
    char digits[8];
    std::snprintf(digits, sizeof digits, "%4d%%", static_cast<int>(clamped));
    return label + " [" + std::string(static_cast<std::size_t>(filled), '#') +
           std::string(static_cast<std::size_t>(barWidth - filled), '.') + "]" + digits;
}

std::string fittedLine(const std::string& label, float percent, int width) {
    const int room = width - 1;
    const int labelWidth = static_cast<int>(columns(label));
    const int bar = std::clamp(room - kFrame - labelWidth, kNarrowestBar, kWidestBar);
    if (labelWidth + kFrame + bar <= room) return progressLine(label, percent, bar);
    const int keep = room - kFrame - kNarrowestBar;
    if (keep > static_cast<int>(kCut.size())) {
        return progressLine(labelTail(label, keep), percent, kNarrowestBar);
    }
    // No room for a label: dropping the line's leading space lets the bar take room - 7 columns,
    // so a width of 20 gives a 12-wide bar on a 19-column line.
    return progressLine("", percent, std::max(0, room - kFrame + 1)).substr(1);
}

}  // namespace quendral::cli

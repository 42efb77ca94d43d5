/*
 * Builds the standard-error lines about a picture's colours from its ColourCounts. colourReport
 * first adds the read-by-colour line for a painted picture, then one of three: the match counts
 * when pixel values are read as colours, a hint pointing to --colours, or nothing.
 */
#include "mapbuild/colour_report.h"

#include <string_view>

#include "palette/colour_match.h"

namespace quendral {
namespace {

constexpr std::string_view kUseColours = "; convert it with --colours.";

std::string byColour(const ColourCounts& c) {
    std::string line =
        "by colour: " + std::to_string(c.farPixels) + " of " + std::to_string(c.pixels) +
        " pixels far from every terrain colour (more than " +
        std::to_string(palette::kFarDistance) + " away), given their neighbours' terrain";
    // The past-table count only applies to an indexed picture, so it is left out for a 24-bit one.
    if (!c.trueColour) {
        line += ", " + std::to_string(c.pastTable) +
                " with an index past the colour table (made ocean)";
    }
    return line + ".";
}

bool nearlyAllTemplate(const ColourCounts& c) {
    // Compares in whole numbers: with 1000 pixels and kHintPercent 40, 400 template pixels give
    // 40000 >= 40000, so the hint is given; 399 do not.
    return c.trueColour && c.pixels > 0 && c.templateColours * 100 >= c.pixels * kHintPercent;
}

std::string countsOrHint(const ColourCounts& c) {
    if (c.values == PixelValues::colours) return byColour(c);
    if (nearlyAllTemplate(c)) {
        return "hint: " + std::to_string(c.templateColours) + " of " + std::to_string(c.pixels) +
               " pixels are template colours, but the colours of a 24-bit picture are not read "
               "as terrain" +
               std::string{kUseColours};
    }
    if (!c.trueColour && c.movedTemplate) {
        return "hint: the colour table holds template colours at other indices than the "
               "template's, so the map will not follow the colours" +
               std::string{kUseColours};
    }
    // An empty string tells colourReport to add no second line.
    return {};
}

}  // namespace

std::vector<std::string> colourReport(const ColourCounts& c) {
    std::vector<std::string> lines;
    if (c.painted) lines.emplace_back(kReadByColour);
    if (std::string line = countsOrHint(c); !line.empty()) lines.push_back(std::move(line));
    return lines;
}

}  // namespace quendral

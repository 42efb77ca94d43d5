#include "mapbuild/colour_report.h"

#include <string_view>

#include "palette/colour_match.h"

namespace quendral {
namespace {

constexpr std::string_view kUseColours = "; convert it with --colours.";

std::string bycolour(const ColourCounts& c) {
    std::string line = "by colour: " + std::to_string(c.far) + " of " + std::to_string(c.pixels) +
                       " pixels far from every terrain colour (more than " +
                       std::to_string(palette::kFarDistance) +
                       " away), given their neighbours' terrain";
    if (!c.truecolour) {
        line += ", " + std::to_string(c.pasttable) +
                " with an index past the colour table (made ocean)";
    }
    return line + ".";
}

bool nearlyalltemplate(const ColourCounts& c) {
    return c.truecolour && c.pixels > 0 && c.templatecolours * 100 >= c.pixels * kHintPercent;
}

std::string countsOrHint(const ColourCounts& c) {
    if (c.values == PixelValues::colours) return bycolour(c);
    if (nearlyalltemplate(c)) {
        return "hint: " + std::to_string(c.templatecolours) + " of " + std::to_string(c.pixels) +
               " pixels are template colours, but the colours of a 24-bit picture are not read "
               "as terrain" +
               std::string{kUseColours};
    }
    if (!c.truecolour && c.movedtemplate) {
        return "hint: the colour table holds template colours at other indices than the "
               "template's, so the map will not follow the colours" +
               std::string{kUseColours};
    }
    return {};
}

}  // namespace

std::vector<std::string> colourreport(const ColourCounts& c) {
    std::vector<std::string> lines;
    if (c.painted) lines.emplace_back(kReadByColour);
    if (std::string line = countsOrHint(c); !line.empty()) lines.push_back(std::move(line));
    return lines;
}

}  // namespace quendral

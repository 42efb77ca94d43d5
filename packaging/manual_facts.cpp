// Writes a manual page with the facts the code holds filled in, so that the page and the
// programs never disagree: the terrain each picture index makes, with its template colour, and
// the picture limits. Arguments: the page with its markers, and the page to write.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "format/map_layout.h"
#include "format/picture_limits.h"
#include "palette/terrain_colours.h"

namespace {

using namespace quendral;

// A table for tbl: each index, its terrain and the colour the template paints it in.
std::string terrainKinds() {
    std::ostringstream table;
    table << ".TS\nl l l.\n\\fBIndex\\fP\t\\fBTerrain\\fP\t\\fBTemplate colour (red, green, "
             "blue)\\fP\n";
    for (int index = 0; index < kTerrainKinds; ++index) {
        const palette::Rgb colour = palette::indexColour(index);
        table << index << '\t'
              << palette::terrainName(kTerrainBytes[static_cast<std::size_t>(index)]) << '\t'
              << int{colour.red} << ", " << int{colour.green} << ", " << int{colour.blue} << '\n';
    }
    table << ".TE";
    return table.str();
}

// 32767 as "32,767".
std::string withThousands(int number) {
    std::string digits = std::to_string(number);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return digits;
}

std::string pictureLimits() {
    return std::to_string(kMinSide) + " to " + std::to_string(kMaxSide) + " pixels each way with " +
           std::to_string(kMinArea) + " to " + withThousands(kMaxArea) + " pixels in all";
}

void replace(std::string& text, const std::string& marker, const std::string& facts) {
    for (auto at = text.find(marker); at != std::string::npos; at = text.find(marker, at))
        text.replace(at, marker.size(), facts);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::cerr << "usage: manual_facts PAGE.in PAGE\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::string page{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    replace(page, "%TERRAIN_TABLE%", terrainKinds());
    replace(page, "%PICTURE_LIMITS%", pictureLimits());
    std::ofstream out(argv[2], std::ios::binary);
    out << page;
    out.close();
    if (!in || !out) {
        std::cerr << "manual_facts: could not read " << argv[1] << " or write " << argv[2] << '\n';
        return 1;
    }
    return 0;
}

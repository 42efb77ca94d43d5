// quendral-preview: draws a map file as a PNG picture. quendral-convert runs it only for
// --preview, so that plain conversions need neither Qt nor any shared library.
// Usage: quendral-preview MAP PNG game|flat keep|replace
#include <iostream>
#include <string_view>

#include "cli/map_preview.h"
#include "cli/preview_style.h"

int main(int argc, char* argv[]) {
    using namespace quendral::cli;
    const auto style = argc == 5 ? previewstylenamed(argv[3]) : std::nullopt;
    const std::string_view replace = argc == 5 ? argv[4] : "";
    if (!style || (replace != "keep" && replace != "replace")) {
        std::cerr << "usage: quendral-preview MAP PNG game|flat keep|replace\n";
        return 2;
    }
    auto written = writepreview(argv[1], argv[2], *style, replace == "replace");
    if (!written) {
        std::cerr << written.error() << '\n';
        return 1;
    }
    return 0;
}

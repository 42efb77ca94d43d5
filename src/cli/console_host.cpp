#include "cli/console_host.h"

#include "cli/arguments.h"
#include "cli/colour_report.h"
#include "cli/printable.h"
#include "cli/progress_line.h"

namespace quendral::cli {

void ConsoleHost::select(const std::string& picture, int columns, PathStyle style) {
    picture_ = picture;
    columns_ = columns;
    name_ = picture.substr(namestart(picture, style));
    phasetext_.clear();
}

void ConsoleHost::message(std::string_view text, std::string_view /*title*/) {
    clearbar();
    errors_ << printable(picture_) << ": " << printable(text) << '\n' << std::flush;
}

// Asked only when a map appeared while the run worked: the checks before the run skip a
// picture whose map exists.
bool ConsoleHost::askokcancel(std::string_view /*text*/, std::string_view /*title*/) {
    if (!force_) {
        message(basename4(picture_) +
                    ".mp appeared while the picture was converted; kept (use "
                    "--force to replace it).",
                "");
    }
    return force_;
}

void ConsoleHost::colourcounts(const ColourCounts& counts) {
    const std::vector<std::string> lines = colourreport(counts);
    if (lines.empty()) return;
    clearbar();
    for (const std::string& line : lines)
        errors_ << printable(picture_) << ": " << printable(line) << '\n';
    errors_ << std::flush;
}

void ConsoleHost::updateprogress(float percent) {
    if (!showbar_) return;
    const std::string line = fittedline(printable(name_), percent, columns_);
    errors_ << '\r' << line << std::flush;
    barwidth_ = static_cast<int>(columns(line));
}

void ConsoleHost::clearbar() {
    if (barwidth_ == 0) return;
    errors_ << clearline(barwidth_) << std::flush;
    barwidth_ = 0;
}

}  // namespace quendral::cli

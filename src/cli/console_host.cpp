#include "cli/console_host.h"

#include "cli/colour_report.h"
#include "cli/progress_line.h"

namespace quendral::cli {

void ConsoleHost::select(const std::string& picture) {
    picture_ = picture;
    const auto slash = picture.rfind('/');
    if (slash == std::string::npos) {
        folder_.clear();
        name_ = picture;
    } else {
        folder_ = picture.substr(0, slash + 1);
        name_ = picture.substr(slash + 1);
    }
    phasetext_.clear();
}

void ConsoleHost::message(std::string_view text, std::string_view /*title*/) {
    clearbar();
    errors_ << picture_ << ": " << text << '\n' << std::flush;
}

bool ConsoleHost::askokcancel(std::string_view /*text*/, std::string_view /*title*/) {
    return force_;
}

void ConsoleHost::colourcounts(const ColourCounts& counts) {
    const std::string line = colourreport(counts);
    if (line.empty()) return;
    clearbar();
    errors_ << picture_ << ": " << line << '\n' << std::flush;
}

void ConsoleHost::updateprogress(float percent) {
    if (!showbar_) return;
    errors_ << '\r' << progressline(name_, percent) << std::flush;
    barshown_ = true;
}

void ConsoleHost::clearbar() {
    if (!barshown_) return;
    errors_ << "\r\033[K" << std::flush;
    barshown_ = false;
}

}  // namespace quendral::cli

#include "cli/console_host.h"

#include <sys/ioctl.h>

#include <cstdlib>

#include "cli/arguments.h"
#include "cli/colour_report.h"
#include "cli/printable.h"
#include "cli/progress_line.h"

namespace quendral::cli {

void ConsoleHost::select(const std::string& picture, int columns) {
    picture_ = picture;
    columns_ = columns;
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
    const std::string line = colourreport(counts);
    if (line.empty()) return;
    clearbar();
    errors_ << printable(picture_) << ": " << printable(line) << '\n' << std::flush;
}

void ConsoleHost::updateprogress(float percent) {
    if (!showbar_) return;
    errors_ << '\r' << fittedline(printable(name_), percent, columns_) << std::flush;
    barshown_ = true;
}

void ConsoleHost::clearbar() {
    if (!barshown_) return;
    errors_ << "\r\033[K" << std::flush;
    barshown_ = false;
}

int terminalcolumns(int fd) {
    winsize size{};
    if (::ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    if (const char* text = std::getenv("COLUMNS")) {
        const int columns = std::atoi(text);
        if (columns > 0) return columns;
    }
    return 80;
}

}  // namespace quendral::cli

/*
 * Carries a command-line run's talk to the error stream: select() names the picture before each
 * run, tell() writes one line about it, and the progress bar is drawn over itself with a carriage
 * return. Every message first takes back any bar drawn, whose width barWidth_ holds, so text and
 * bar never share a line.
 */
#include "cli/console_host.h"

#include "cli/printable.h"
#include "cli/progress_line.h"
#include "mapbuild/run_files.h"
#include "mapbuild/run_lines.h"

namespace quendral::cli {

void ConsoleHost::select(const std::string& picture, int columns, platform::PathStyle style) {
    picture_ = picture;
    columns_ = columns;
    // The bar shows only the name after the folders.
    name_ = picture.substr(platform::nameStart(picture, style));
}

void ConsoleHost::tell(std::string_view text) {
    clearBar();
    errors_ << printable(picture_) << ": " << printable(text) << '\n' << std::flush;
}

void ConsoleHost::message(std::string_view text, std::string_view /*title*/) {
    tell(text);
}

// Asked only when a map appeared while the run worked: the checks before the run skip a
// picture whose map exists.
bool ConsoleHost::askOkCancel(std::string_view /*text*/, std::string_view /*title*/) {
    // Without --force the map that appeared is kept, and the user is told so.
    if (!force_) tell(filesOfPicture(picture_).map + std::string{kAppearedKept});
    return force_;
}

void ConsoleHost::report(const RunOutcome& outcome) {
    clearBar();
    for (const std::string& line : runLines(outcome, RunLinesFor::commandLine))
        tell(line);
}

void ConsoleHost::updateprogress(float percent) {
    if (!showBar_) return;
    const std::string line = fittedLine(printable(name_), percent, columns_);
    errors_ << '\r' << line << std::flush;
    // Measured in shown columns, not bytes, so clearBar() blanks exactly what was drawn.
    barWidth_ = static_cast<int>(columns(line));
}

void ConsoleHost::clearBar() {
    // No bar drawn, nothing to take back.
    if (barWidth_ == 0) return;
    errors_ << clearLine(barWidth_) << std::flush;
    barWidth_ = 0;
}

}  // namespace quendral::cli

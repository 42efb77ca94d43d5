#pragma once

#include <ostream>
#include <string>

#include "cli/console.h"
#include "mapbuild/host.h"
#include "mapbuild/random_source.h"
#include "mapbuild/run.h"
#include "platform/paths.h"

namespace quendral::cli {

// What is said after the name of a map or preview that took its name while the picture was
// converted, and is kept without --force.
inline constexpr std::string_view kAppearedKept =
    " appeared while the picture was converted; kept (use --force to replace it).";

// Drives runs from the command line: messages become lines on the error stream, the
// overwrite question is answered by --force, and the progress window is a one-line bar as
// wide as the terminal allows. Everything shown passes through printable().
class ConsoleHost : public Host {
  public:
    ConsoleHost(std::ostream& errors, bool showBar, bool force)
        : errors_(errors), showBar_(showBar), force_(force) {}

    // The picture the next run converts, as the user named it, and the terminal's width. The
    // progress line shows its name, which starts after the folders as `style` writes them.
    void select(const std::string& picture, int columns,
                platform::PathStyle style = platform::systemPathStyle());
    // Whether the run may replace a map that appeared while it worked: --force, or the user's
    // yes to replacing the one there before.
    void setForce(bool force) { force_ = force; }

    // Tells what a finished run came to on the error stream: its notices, its colour counts,
    // why it was refused or its status lines. The caller tells its completion.
    void report(const RunOutcome& outcome);

    void message(std::string_view text, std::string_view title) override;
    bool askOkCancel(std::string_view text, std::string_view title) override;
    void showProgress() override {}
    void showPhase(std::string_view) override {}
    void hideProgress() override { clearBar(); }
    void updateprogress(float percent) override;
    std::uint32_t random() override { return random_.next(); }
    void randoms(std::span<std::uint32_t> numbers) override { random_.fill(numbers); }

  private:
    void clearBar();
    // One line on the error stream about the picture.
    void tell(std::string_view text);

    std::ostream& errors_;
    const bool showBar_;
    bool force_;
    int barWidth_ = 0;  // the columns the progress line takes; 0 when none is shown
    int columns_ = 80;
    std::string picture_;
    std::string name_;
    RandomSource random_;
};

}  // namespace quendral::cli

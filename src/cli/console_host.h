#pragma once

#include <ostream>
#include <string>

#include "cli/console.h"
#include "mapbuild/host.h"
#include "mapbuild/random_source.h"

namespace quendral::cli {

// Drives runs from the command line: messages become lines on the error stream, the
// overwrite question is answered by --force, and the progress window is a one-line bar as
// wide as the terminal allows. Everything shown passes through printable().
class ConsoleHost : public Host {
  public:
    ConsoleHost(std::ostream& errors, bool showbar, bool force)
        : errors_(errors), showbar_(showbar), force_(force) {}

    // The picture the next run converts, as the user named it, and the terminal's width. The
    // progress line shows its name, which starts after the folders as `style` writes them.
    void select(const std::string& picture, int columns, PathStyle style = systempathstyle());
    // How the next runs value pixels: by index, counted for the hints, or by colour.
    void setpixelvalues(PixelValues values) { values_ = values; }
    // Whether the run may replace a map that appeared while it worked: --force, or the user's
    // yes to replacing the one there before.
    void setForce(bool force) { force_ = force; }
    // The last phase text the run set: after a finished run, its completion text.
    const std::string& phasetext() const { return phasetext_; }

    // The run opens the picture by the path the user gave, joined to no folder: the command
    // line never splits a path, so it stays as the system reads it (C:isle.bmp too).
    std::string folder() const override { return {}; }
    std::string selectedfile() const override { return picture_; }
    void message(std::string_view text, std::string_view title) override;
    bool askokcancel(std::string_view text, std::string_view title) override;
    void notice(std::string_view text) override { message(text, ""); }
    void showprogress() override {}
    void setphasetext(std::string_view text) override { phasetext_ = text; }
    void refreshprogress() override {}
    void hideprogress() override { clearbar(); }
    void showokbutton() override { clearbar(); }
    void updateprogress(float percent) override;
    std::uint32_t random() override { return random_.next(); }
    void randoms(std::span<std::uint32_t> numbers) override { random_.fill(numbers); }
    PixelValues pixelvalues() const override { return values_; }
    // One line on the error stream: the --colours counts, or a hint at --colours.
    void colourcounts(const ColourCounts& counts) override;

  private:
    void clearbar();

    std::ostream& errors_;
    const bool showbar_;
    bool force_;
    int barwidth_ = 0;  // the columns the progress line takes; 0 when none is shown
    int columns_ = 80;
    PixelValues values_ = PixelValues::indices;
    std::string picture_;
    std::string name_;
    std::string phasetext_;
    RandomSource random_;
};

}  // namespace quendral::cli

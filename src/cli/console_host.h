#pragma once

#include <ostream>
#include <string>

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

    // The picture the next run converts, as the user named it, and the terminal's width.
    void select(const std::string& picture, int columns);
    // How the next runs value pixels: by index, counted for the hints, or by colour.
    void setpixelvalues(PixelValues values) { values_ = values; }
    // The last phase text the run set: after a finished run, its completion text.
    const std::string& phasetext() const { return phasetext_; }

    std::string folder() const override { return folder_; }
    std::string selectedfile() const override { return name_; }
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
    const bool force_;
    bool barshown_ = false;
    int columns_ = 80;
    PixelValues values_ = PixelValues::indices;
    std::string picture_;
    std::string folder_;
    std::string name_;
    std::string phasetext_;
    RandomSource random_;
};

// The width of the terminal on `fd`, or of $COLUMNS, or 80.
int terminalcolumns(int fd);

}  // namespace quendral::cli

#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "mapbuild/colour_counts.h"

// Everything a map-making run needs from whoever drives it: the picture the user chose, the
// message boxes, the progress window and the random source. The windows, the command line
// and the tests each provide one.
namespace quendral {

class Host {
  public:
    virtual ~Host() = default;

    // The folder the file list shows, with or without a trailing separator; empty for the
    // current folder.
    virtual std::string folder() const = 0;
    // The selected file name, without a folder, or a path as the user gave it when the folder
    // is empty (the command line); empty when nothing is selected.
    virtual std::string selectedfile() const = 0;

    // A modal message box with an OK button.
    virtual void message(std::string_view text, std::string_view title) = 0;
    // A modal message box with OK and Cancel; true for OK.
    virtual bool askokcancel(std::string_view text, std::string_view title) = 0;

    // A word about the picture that does not end the run; the windows have no place for it.
    virtual void notice(std::string_view text) { (void)text; }

    // The progress window.
    virtual void showprogress() = 0;
    virtual void setphasetext(std::string_view text) = 0;
    virtual void refreshprogress() = 0;
    virtual void hideprogress() = 0;
    virtual void showokbutton() = 0;
    // Redraws the bar at once for a whole-number percentage.
    virtual void updateprogress(float percent) = 0;

    // A uniform number u in [0, 1), from a source that is never reseeded while the tool runs,
    // as a 32-bit binary fraction: u x 2^32. Whole-number arithmetic on it is exact, and
    // numbers outside [0, 1) cannot arise.
    virtual std::uint32_t random() = 0;
    // As many numbers of the same source as `numbers` holds, in order, as that many calls of
    // random() give. A 24-bit picture takes three a pixel, a row at a time.
    virtual void randoms(std::span<std::uint32_t> numbers) {
        for (std::uint32_t& u : numbers)
            u = random();
    }

    // How the decoders value each pixel; the windows keep the design's values.
    virtual PixelValues pixelvalues() const { return PixelValues::indices; }
    // What a run that counts saw of its picture's colours, once its pixels are decoded.
    virtual void colourcounts(const ColourCounts& counts) { (void)counts; }
};

}  // namespace quendral

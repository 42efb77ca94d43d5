#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "mapbuild/colour_counts.h"
#include "mapbuild/grid_file.h"
#include "mapbuild/progress.h"
#include "palette/painted_survey.h"
#include "picture/picture_info.h"
#include "picture/pixel_sink.h"

// The pixels' terrain values, as the grid takes them: an indexed pixel's value is its index,
// a 24-bit pixel's the colour cube's index that rgbindex gives.
namespace quendral {

class Host;

// The terrain value of a 24-bit pixel: a grey index 216-247 when the channels are equal,
// otherwise an index 0-215 into a 6x6x6 colour cube after each channel's level has at random
// kept its value or dropped by one. A colour pixel takes three random numbers, u[0] for red,
// u[1] for green and u[2] for blue; a grey one takes none.
int rgbindex(std::uint8_t blue, std::uint8_t green, std::uint8_t red, const std::uint32_t* u);

// Whether a 24-bit pixel is grey, and so takes no random numbers.
inline bool grey(unsigned blue, unsigned green, unsigned red) {
    return ((blue ^ green) | (green ^ red)) == 0;
}

// Takes a picture's pixels as its reader hands them over and writes their values to the grid
// (wset), noting in `notes` what the reader says of the picture, drawing the random numbers of
// 24-bit pixels from `randoms` a row at a time. When `values` is automatic it counts what the
// painter is told of the colours: the first pass's `survey` for 24-bit pixels, which it does not
// look at again.
class GridFeed : public picture::PixelSink {
  public:
    GridFeed(GridWriter& grid, Progress& progress, Host& randoms, const picture::PictureInfo& info,
             PixelValues values, const palette::ColourSurvey& survey,
             std::vector<std::string>& notes);

    platform::Status indices(int x, int row, std::span<std::uint16_t> values,
                             std::size_t whole) override;
    platform::Status colours(int row, std::span<const unsigned char> pixels,
                             std::size_t whole) override;
    void note(std::string_view text) override { notes_.emplace_back(text); }

    // The colour counts, when counted.
    std::optional<ColourCounts> counts() const;

  private:
    GridWriter& grid_;
    Progress& progress_;
    Host& randoms_;
    bool counted_;
    ColourCounts counts_;
    std::vector<std::uint16_t> values_;  // a 24-bit row's
    std::vector<std::uint32_t> draws_;   // its random numbers
    std::vector<std::string>& notes_;    // what the painter is told of the picture
};

}  // namespace quendral

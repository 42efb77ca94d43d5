#pragma once

#include "mapbuild/colour_counts.h"
#include "mapbuild/grid_file.h"
#include "mapbuild/progress.h"
#include "palette/painted_survey.h"
#include "picture/decoded_picture.h"
#include "picture/picture_info.h"

// Pictures read by their colours: painted in the template's colours, or read so on request.
namespace quendral {

// Whether telling how the picture was painted takes a first look at its pixels: 24-bit
// pixels, or an indexed picture whose colour table holds the template's colours at other
// indices. A table in the template's order is not looked at: its indices are what was painted.
bool surveyNeeded(const picture::PictureInfo& info);

// The first look at a picture's pixels, one surveyNeeded() chose: what share of them are
// exactly terrain colours.
palette::ColourSurvey surveyPicture(const picture::DecodedPicture& picture);

// Gives each pixel its terrain by its colour (a blend on an edge takes its neighbours'
// terrain) and writes them to the grid, bottom row first, as the row decoders do. Pixels the
// picture never places, and indices past its colour table, are ocean. `survey` is the first
// pass's, when there was one; `painted` when the run chose this reading on its own.
Expected<ColourCounts, platform::FileError> readByColour(const picture::DecodedPicture& picture,
                                                         const palette::ColourSurvey& survey,
                                                         bool painted, GridWriter& grid,
                                                         Progress& progress);

}  // namespace quendral

#pragma once

#include "format/expected.h"
#include "mapbuild/bitmap_header.h"
#include "mapbuild/run_context.h"
#include "palette/painted_survey.h"
#include "platform/file_error.h"

// Pictures read by their colours: painted in the template's colours, or read so on request.
namespace quendral {

// The first pass over the picture's pixel data, before any pixel is decoded: what share of
// its pixels are exactly terrain colours. It takes no random numbers, moves no progress and
// leaves the picture where it found it. An indexed picture whose colour table keeps the
// template's order is not looked at: its indices are what was painted.
Expected<palette::ColourSurvey, platform::FileError> surveyPicture(RunContext& run,
                                                                   Decoder decoder);

// Reads the whole picture's colours, gives each pixel its terrain (a blend on an edge takes
// its neighbours' terrain) and writes them to the grid, bottom row first, as the row
// decoders do. Pixels the picture never places, and indices past its colour table, are
// ocean. The counts go to the outcome; `survey` is the first pass's, when there was one.
platform::Status readByColour(RunContext& run, Decoder decoder,
                              const palette::ColourSurvey& survey);

}  // namespace quendral

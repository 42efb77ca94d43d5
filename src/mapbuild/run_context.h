#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "format/grid_layout.h"
#include "mapbuild/colour_counts.h"
#include "mapbuild/progress.h"
#include "mapbuild/run_options.h"
#include "palette/painted_survey.h"
#include "platform/buffered_file.h"
#include "platform/file_lock.h"
#include "platform/folder.h"

namespace quendral {

class Host;

// A gathered pixel that the picture never places: the grid keeps its 0 there.
inline constexpr std::uint16_t kUnplaced = 0xFFFF;

// What the stages of one run pass to one another.
struct RunState {
    std::int32_t pictureWidth = 0;
    std::int32_t pictureHeight = 0;
    std::string basePath;  // the picture's path without its extension: the map's and grid's base
    std::string gridPath;
    GridLayout grid;
    std::int64_t gridDataStart = 0;  // where the grid's first row begins, after its header line
    ColourTable colourTable;         // kept only when the run values pixels other than by index
};

// One run: its driver, what was asked of it, its state, its progress and its files. The grid
// file's lock is held from its creation until the map is in place, across the closing of
// every file; each file closes when the run ends. Every file of the run is found in the
// picture's folder as it was opened when the run began.
struct RunContext {
    RunContext(Host& driver, const RunOptions& asked)
        : host(driver), options(asked), values(asked.pixelValues) {}

    Host& host;
    const RunOptions& options;
    // How this run values pixels: as asked, until the first pass finds a picture painted in
    // the template's colours, or the decoders' raw values while the pixels are gathered.
    PixelValues values;
    // While the pixels are gathered whole: where the decoders' values go instead of the grid,
    // each at its row (from the top) times the width plus its column.
    std::vector<std::uint16_t>* gathered = nullptr;
    // What the first pass found, when there was one: the counts of a picture read as it was
    // painted come from it rather than from a second look at every pixel.
    palette::ColourSurvey survey;
    RunState state;
    Progress progress;
    platform::Folder folder;
    platform::BufferedFile picture;
    platform::FileLock gridLock;
    platform::BufferedFile grid;
    // What the run saw that does not end it, for the front end to show.
    std::vector<std::string> notices;
    std::vector<std::string> statusLines;  // what it says of the map it made
    std::optional<ColourCounts> colourCounts;
};

}  // namespace quendral

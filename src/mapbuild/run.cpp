// The run, stage by stage: each stage takes what the one before it made and hands on what it
// makes. The front ends and the tests know the stages by their long-standing names: makemap,
// initset, wset, writemap, readrows, readrle8, readrle4, rgbindex, advanceprogress and
// updateprogress.
#include "mapbuild/run.h"

#include <string_view>

#include "mapbuild/by_colour.h"
#include "mapbuild/grid_file.h"
#include "mapbuild/host.h"
#include "mapbuild/map_file.h"
#include "mapbuild/progress.h"
#include "mapbuild/run_files.h"
#include "mapbuild/terrain_values.h"
#include "picture/bmp_header.h"
#include "picture/bmp_pixels.h"
#include "picture/decoded_picture.h"
#include "platform/buffered_file.h"

namespace quendral {
namespace {

constexpr std::string_view kMustSelect = "You must select a file.";
constexpr std::string_view kReadingText = "Reading BMP file...";
constexpr std::string_view kDoneText = "Done!  ";
constexpr std::string_view kCreatedText = " has been created.";

// What every stage of one run may use: its driver, its progress, the picture and what was
// asked. Every file of the run is found in the picture's folder as it was opened when the
// run began, so that a folder renamed or replaced by a link meanwhile cannot take the map,
// the grid or their temporary files elsewhere.
struct RunInputs {
    Host& host;
    Progress& progress;
    const platform::Folder& folder;
    const RunFiles& files;
    const RunOptions& options;
};

// What the painter is told of the pixels: notes on the picture, and its colours' counts.
struct PixelsSaid {
    std::vector<std::string> notices;
    std::optional<ColourCounts> colourCounts;
};

// The picture's header, its progress drawn at the stages it passed.
MayFail<picture::BmpHeader> readHeader(picture::PictureBytes& bytes, Progress& progress,
                                       PixelValues values) {
    auto header = picture::readBmpHeader(bytes, values != PixelValues::indices);
    const picture::HeaderStage passed =
        header ? picture::HeaderStage::complete : header.error().passed;
    if (passed >= picture::HeaderStage::infoSize) setProgress(progress, milestone::infoSize);
    if (passed >= picture::HeaderStage::limits) setProgress(progress, milestone::limits);
    if (!header) return Unexpected{header.error().failure};
    return *header;
}

// Where a run's pixels go: the grid, with the progress and the random numbers on the way.
struct PixelsTo {
    GridWriter& grid;
    Progress& progress;
    Host& randoms;
};

// Pixels valued as the reader hands them over.
platform::Status readStreaming(picture::PictureBytes& bytes, const picture::PictureInfo& info,
                               PixelValues values, const PixelsTo& to, PixelsSaid& said) {
    GridFeed feed(to.grid, to.progress, to.randoms, info, values, {}, said.notices);
    auto read = picture::readPixels(bytes, info, feed);
    if (read) said.colourCounts = feed.counts();
    return read;
}

// A picture read whole before its pixels are valued: by colour, when asked or when the first
// look finds it painted in the template's colours, and otherwise as the reader handed them.
platform::Status readLookingFirst(picture::PictureBytes& bytes, const picture::PictureInfo& info,
                                  PixelValues asked, const PixelsTo& to, PixelsSaid& said) {
    picture::DecodedPicture decoded(info);
    if (auto read = picture::readPixels(bytes, info, decoded); !read) {
        // Notes of a first look that failed are not the picture's; a reading by colour's are.
        if (asked == PixelValues::colours) said.notices = decoded.notes();
        return read;
    }
    palette::ColourSurvey survey;
    PixelValues values = asked;
    if (asked == PixelValues::automatic) {
        survey = surveyPicture(decoded);
        if (palette::paintedInTemplateColours(survey)) values = PixelValues::colours;
    }
    if (values == PixelValues::colours) {
        said.notices = decoded.notes();
        auto counts =
            readByColour(decoded, survey, asked == PixelValues::automatic, to.grid, to.progress);
        if (!counts) return Unexpected{counts.error()};
        said.colourCounts = *counts;
        return {};
    }
    GridFeed feed(to.grid, to.progress, to.randoms, info, values, survey, said.notices);
    auto replayed = decoded.replay(feed);
    if (replayed) said.colourCounts = feed.counts();
    return replayed;
}

// The pixels to the grid: as the reader decodes them, unless their values depend on the
// whole picture, which is then read once and looked at before its pixels are valued.
platform::Status readPixels(picture::PictureBytes& bytes, const picture::PictureInfo& info,
                            PixelValues values, const PixelsTo& to, PixelsSaid& said) {
    const bool lookFirst =
        values == PixelValues::colours || (values == PixelValues::automatic && surveyNeeded(info));
    auto read = lookFirst ? readLookingFirst(bytes, info, values, to, said)
                          : readStreaming(bytes, info, values, to, said);
    if (read && info.encoding == picture::Encoding::runLength4) {
        setProgress(to.progress, milestone::runLength4);
    }
    return read;
}

// Why the grid file could not be made or filled, in the words the user needs.
Failure gridFailure(const platform::FileError& error, const std::string& basePath) {
    if (error.problem == platform::FileProblem::busy) {
        return Refusal{beingConvertedText(basePath), std::string{kErrorTitle}};
    }
    return error;
}

// Turns the pixels into the grid file and closes it and the picture; on failure no grid file
// is left.
MayFail<void> makeGrid(platform::BufferedFile& file, picture::PictureBytes& bytes,
                       const picture::BmpHeader& header, const RunInputs& in, GridWriter& grid,
                       PixelsSaid& said) {
    const picture::PictureInfo& info = header.info;
    auto status =
        initset(grid, in.folder, in.files.grid, info.width, info.height, in.options.faults);
    const bool created = grid.file.isOpen();
    if (status) {
        status =
            readPixels(bytes, info, in.options.pixelValues, {grid, in.progress, in.host}, said);
    }
    auto closedGrid = grid.file.close();
    auto closedPicture = file.close();
    if (status) status = closedGrid;
    if (status) status = closedPicture;
    if (!status && created) (void)grid.lock.remove();
    if (!status) return Unexpected{gridFailure(status.error(), in.files.base)};
    return {};
}

// What the front end gets back: the result, with what the run saw on the way.
RunOutcome outcome(RunResult result, std::optional<Refusal> refusal, PixelsSaid said = {}) {
    RunOutcome out;
    out.result = result;
    out.refusal = std::move(refusal);
    out.colourCounts = said.colourCounts;
    out.notices = std::move(said.notices);
    return out;
}

RunOutcome refused(const Failure& failure, PixelsSaid said = {}) {
    return outcome(RunResult::refused, refusalOf(failure), std::move(said));
}

// The run once its picture is open: the header, the grid, the map.
RunOutcome convert(platform::BufferedFile& file, const RunInputs& in) {
    picture::PictureBytes bytes(file);
    auto header = readHeader(bytes, in.progress, in.options.pixelValues);
    if (!header) return refused(header.error());

    const double pixels =
        static_cast<double>(header->info.width) * header->info.height + header->info.height;
    in.progress.step = static_cast<float>(46.0 / pixels);
    setProgress(in.progress, milestone::pixels);
    GridWriter grid;
    PixelsSaid said;
    if (auto made = makeGrid(file, bytes, *header, in, grid, said); !made) {
        return refused(made.error(), std::move(said));
    }
    const MapTarget target{in.folder, in.files.map, in.options.settings, in.options.faults};
    std::vector<std::string> statusLines;
    auto written = writemap(in.host, in.progress, grid, target, statusLines);
    grid.lock.release();  // the map is in place, or the user kept the old one
    RunOutcome out;
    if (!written) {
        out = refused(written.error(), std::move(said));
    } else if (*written == MapWritten::declined) {
        in.host.hideProgress();
        out = outcome(RunResult::declined, std::nullopt, std::move(said));
    } else {
        out = outcome(RunResult::done, std::nullopt, std::move(said));
        out.mapPath = target.path;
        out.folder = in.folder;
        out.completionText = std::string{kDoneText} + out.mapPath + std::string{kCreatedText};
    }
    out.statusLines = std::move(statusLines);
    return out;
}

}  // namespace

RunOutcome makemap(Host& host, const std::string& picturePath, const RunOptions& options) {
    if (picturePath.empty()) {
        return outcome(RunResult::notStarted,
                       Refusal{std::string{kMustSelect}, std::string{kErrorTitle}});
    }
    host.showProgress();
    host.showPhase(kReadingText);
    Progress progress(host);
    setProgress(progress, milestone::started);

    auto folder = platform::Folder::of(picturePath, "open");
    if (!folder) return refused(folder.error());
    auto file = platform::BufferedFile::openForReading(*folder, picturePath, options.faults);
    if (!file) return refused(file.error());
    const RunFiles files = filesOfPicture(picturePath);
    return convert(*file, {host, progress, *folder, files, options});
}

}  // namespace quendral

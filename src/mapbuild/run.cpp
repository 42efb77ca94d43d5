// The run, stage by stage. The rest of the tree knows its steps by the names the design gave
// them, which stay as they are: makemap, initset, wset, writemap, readrows, readrle8,
// readrle4, rgbindex, advanceprogress and updateprogress.
#include "mapbuild/run.h"

#include <string_view>

#include "mapbuild/bitmap_header.h"
#include "mapbuild/by_colour.h"
#include "mapbuild/grid_file.h"
#include "mapbuild/map_file.h"
#include "mapbuild/pixels.h"
#include "mapbuild/progress.h"
#include "mapbuild/run_context.h"
#include "platform/paths.h"

namespace quendral {
namespace {

constexpr std::string_view kMustSelect = "You must select a file.";
constexpr std::string_view kReadingText = "Reading BMP file...";
constexpr std::string_view kPictureExtension = ".bmp";
constexpr std::string_view kDoneText = "Done!  ";
constexpr std::string_view kCreatedText = " has been created.";

// The header stages in the file's order, with their milestones; yields the decoder to use.
Expected<Decoder, Refusal> readHeaders(RunContext& run) {
    BitmapHeader header;
    if (auto c = checkSignature(run); !c) return Unexpected{c.error()};
    if (auto c = readInfoSize(run, header); !c) return Unexpected{c.error()};
    setProgress(run, 2);
    if (auto c = readInfoHeader(run, header); !c) return Unexpected{c.error()};
    if (auto c = checkLimits(run, header); !c) return Unexpected{c.error()};
    setProgress(run, 3);
    if (auto c = readExtended(run, header); !c) return Unexpected{c.error()};
    return chooseDecoder(header);
}

platform::Status decode(RunContext& run, Decoder decoder) {
    switch (decoder) {
        case Decoder::rows24:
            return readrows(run, 24);
        case Decoder::rows8:
            return readrows(run, 8);
        case Decoder::rows4:
            return readrows(run, 4);
        case Decoder::rows1:
            return readrows(run, 1);
        case Decoder::rle8:
            return readrle8(run);
        case Decoder::rle4: {
            auto status = readrle4(run);
            if (status) setProgress(run, 50);
            return status;
        }
    }
    return {};
}

// The pixels' values to the grid: by colour when asked, or when the first pass finds the
// picture painted in the template's colours; otherwise as the decoders value them.
platform::Status readPixels(RunContext& run, Decoder decoder) {
    if (run.values == PixelValues::automatic) {
        auto surveyed = surveyPicture(run, decoder);
        if (!surveyed) return Unexpected{surveyed.error()};
        run.survey = *surveyed;
        if (palette::paintedInTemplateColours(run.survey)) run.values = PixelValues::colours;
    }
    if (run.values != PixelValues::colours) return decode(run, decoder);
    auto status = readByColour(run, decoder, run.survey);
    if (status && decoder == Decoder::rle4) setProgress(run, 50);
    return status;
}

// Turns the pixels into the grid file and closes it; on failure no grid file is left.
platform::Status makeGrid(RunContext& run, Decoder decoder) {
    run.state.gridPath = run.state.basePath + ".DAT";
    auto status = initset(run, run.state.gridPath);
    const bool created = run.grid.isOpen();
    if (status) status = readPixels(run, decoder);
    auto closedGrid = run.grid.close();
    auto closedPicture = run.picture.close();
    if (status) status = closedGrid;
    if (status) status = closedPicture;
    if (!status && created) (void)run.gridLock.remove();
    return status;
}

// Why the grid file could not be made, in the words the user needs.
Refusal gridRefusal(const RunState& state, const platform::FileError& error) {
    if (error.problem == platform::FileProblem::busy) {
        return {beingConvertedText(state.basePath), std::string{kErrorTitle}};
    }
    return fileRefusal(error);
}

// What the front end gets back: the result, with what the run saw on the way.
RunOutcome outcome(RunContext& run, RunResult result, std::optional<Refusal> refusal = {}) {
    RunOutcome out;
    out.result = result;
    out.refusal = std::move(refusal);
    out.colourCounts = run.colourCounts;
    out.notices = std::move(run.notices);
    out.statusLines = std::move(run.statusLines);
    if (result == RunResult::done) {
        out.mapPath = run.state.basePath + ".mp";
        out.folder = run.folder;
        out.completionText = std::string{kDoneText} + out.mapPath + std::string{kCreatedText};
    }
    return out;
}

}  // namespace

RunOutcome makemap(Host& host, const std::string& picturePath, const RunOptions& options) {
    if (picturePath.empty()) {
        RunOutcome none;
        none.refusal = Refusal{std::string{kMustSelect}, std::string{kErrorTitle}};
        return none;
    }
    RunContext run{host, options};
    host.showProgress();
    host.showPhase(kReadingText);
    setProgress(run, 1);

    run.state.basePath = platform::withoutExtension(picturePath, kPictureExtension);
    // Opened once: a folder renamed or replaced by a link meanwhile must not take the map,
    // the grid or their temporary files elsewhere.
    auto folder = platform::Folder::of(picturePath, "open");
    if (!folder) return outcome(run, RunResult::refused, fileRefusal(folder.error()));
    run.folder = std::move(*folder);
    auto picture = platform::BufferedFile::openForReading(run.folder, picturePath, options.faults);
    if (!picture) return outcome(run, RunResult::refused, fileRefusal(picture.error()));
    run.picture = std::move(*picture);
    auto decoder = readHeaders(run);
    if (!decoder) return outcome(run, RunResult::refused, decoder.error());

    const double pixels = static_cast<double>(run.state.pictureWidth) * run.state.pictureHeight +
                          run.state.pictureHeight;
    run.progress.step = static_cast<float>(46.0 / pixels);
    setProgress(run, 4);
    if (auto grid = makeGrid(run, *decoder); !grid) {
        return outcome(run, RunResult::refused, gridRefusal(run.state, grid.error()));
    }
    auto written = writemap(run);
    run.gridLock.release();  // the map is in place, or the user kept the old one
    if (!written) return outcome(run, RunResult::refused, written.error());
    if (*written == MapWritten::declined) {
        host.hideProgress();
        return outcome(run, RunResult::declined);
    }
    return outcome(run, RunResult::done);
}

}  // namespace quendral

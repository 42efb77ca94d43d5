#include "mapbuild/run.h"

#include <string_view>

#include "mapbuild/bitmap_header.h"
#include "mapbuild/grid_file.h"
#include "mapbuild/map_file.h"
#include "mapbuild/pixels.h"
#include "mapbuild/progress_steps.h"

namespace quendral {
namespace {

constexpr std::string_view kMustSelect = "You must select a file.";
constexpr std::string_view kReadingText = "Reading BMP file...";
constexpr std::string_view kNotRegular = " is not a regular file.  Conversion aborted.";
constexpr std::string_view kLinkInTheWay =
    " is a link or a special file, not a grid file of this tool, and was left as it is.  "
    "Move or rename it, then convert again.";
constexpr std::string_view kForeignInTheWay =
    " is not a grid file of this tool and was left as it is.  Move or rename it, then convert "
    "again.";
constexpr std::string_view kBeingConverted =
    " is being converted by another run.  Conversion aborted.";
constexpr std::string_view kAppeared = " was made by someone else while this run worked.";

// An empty folder stands for the current one.
std::string picturepath(std::string folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() != '/') folder += '/';
    return folder + name;
}

RunOutcome refuse(Run& run, const Refusal& refusal) {
    run.host.message(refusal.text, refusal.title);
    run.host.hideprogress();
    return RunOutcome::refused;
}

// The header stages in the file's order, with their milestones; yields the decoder to use.
Expected<Decoder, Refusal> readheaders(Run& run) {
    BitmapHeader header;
    if (auto c = checksignature(run); !c) return Unexpected{c.error()};
    if (auto c = readinfosize(run, header); !c) return Unexpected{c.error()};
    setprogress(run, 2);
    if (auto c = readinfoheader(run, header); !c) return Unexpected{c.error()};
    if (auto c = checklimits(run, header); !c) return Unexpected{c.error()};
    setprogress(run, 3);
    if (auto c = readextended(run, header); !c) return Unexpected{c.error()};
    return choosedecoder(header);
}

platform::Status decode(Run& run, Decoder decoder) {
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
            if (status) setprogress(run, 50);
            return status;
        }
    }
    return {};
}

// Turns the pixels into the grid file and closes it; on failure no grid file is left.
platform::Status makegrid(Run& run, Decoder decoder) {
    RunState& st = run.state;
    st.gridpath = st.basepath + ".DAT";
    auto status = initset(run, st.gridpath);
    const bool created = run.files.isopen(kGridFile);
    if (status) status = decode(run, decoder);
    auto closed = run.files.closeall();
    if (status) status = closed;
    if (!status && created) (void)run.gridlock.remove();
    return status;
}

// Why the grid file could not be made, in the words the user needs.
Refusal gridrefusal(const RunState& st, const platform::FileError& error) {
    if (error.problem == platform::FileProblem::busy) {
        return {st.basepath + std::string{kBeingConverted}, std::string{kErrorTitle}};
    }
    return filerefusal(error);
}

}  // namespace

void advanceprogress(Run& run, float cap, std::size_t count) {
    RunState& st = run.state;
    // floor(next) > pvalue exactly when next reaches the first whole number above pvalue.
    float nextwhole = wholepart(st.pvalue) + 1;
    for (std::size_t left = count; left > 0;) {
        left -= quietsteps(st.pvalue, st.pstep, nextwhole, left);
        if (left == 0) break;
        const float next = st.pvalue + st.pstep;
        const float whole = wholepart(next);
        if (whole < cap) run.host.updateprogress(wholepart(st.pvalue));
        nextwhole = whole + 1;
        st.pvalue = next;
        --left;
    }
}

std::string filefailuretext(const platform::FileError& error) {
    using platform::FileProblem;
    switch (error.problem) {
        case FileProblem::notregular:
            return error.path + std::string{kNotRegular};
        case FileProblem::linked:
            return error.path + std::string{kLinkInTheWay};
        case FileProblem::foreign:
            return error.path + std::string{kForeignInTheWay};
        case FileProblem::busy:
            return error.path + std::string{kBeingConverted};
        case FileProblem::appeared:
            return error.path + std::string{kAppeared};
        case FileProblem::system:
            break;
    }
    return "Could not " + error.operation + " " + error.path + ": " + error.reason + ".";
}

Refusal filerefusal(const platform::FileError& error) {
    return {filefailuretext(error), std::string{kErrorTitle}};
}

void setprogress(Run& run, float value) {
    run.state.pvalue = value;
    run.host.updateprogress(value);
}

RunOutcome makemap(Run& run) {
    Host& host = run.host;
    RunState& st = run.state;
    const std::string name = host.selectedfile();
    if (name.empty()) {
        host.message(kMustSelect, kErrorTitle);
        return RunOutcome::notstarted;
    }
    host.showprogress();
    host.setphasetext(kReadingText);
    host.refreshprogress();
    setprogress(run, 1);

    const std::string path = picturepath(host.folder(), name);
    st.basepath = path.substr(0, path.size() >= 4 ? path.size() - 4 : 0);
    if (auto opened = run.files.openforreading(kPictureFile, path); !opened) {
        return refuse(run, filerefusal(opened.error()));
    }
    auto decoder = readheaders(run);
    if (!decoder) return refuse(run, decoder.error());

    const double pixels = static_cast<double>(st.picwidth) * st.picheight + st.picheight;
    st.pstep = static_cast<float>(46.0 / pixels);
    setprogress(run, 4);
    if (auto grid = makegrid(run, *decoder); !grid) {
        return refuse(run, gridrefusal(st, grid.error()));
    }
    const RunOutcome outcome = writemap(run);
    run.gridlock.release();  // the map is in place, or the user kept the old one
    return outcome;
}

}  // namespace quendral

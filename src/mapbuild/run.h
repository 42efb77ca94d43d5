#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "mapbuild/host.h"
#include "platform/files.h"

namespace quendral {

// The values the steps of a run pass to one another. It lives as long as the main window and
// keeps its values from one run to the next; each field is set before it is read.
struct RunState {
    std::int32_t picwidth = 0;
    std::int16_t picheight = 0;
    float pstep = 0;
    float pvalue = 0;
    std::string basepath;
    std::string gridpath;
    std::int16_t datastart = 0;
    std::int32_t rowlen = 0;
    std::int32_t linelen = 0;
    std::string leadtext;
    std::string lineend;
    std::string lastdrive;
    ColourTable colourtable;  // kept only when the host values pixels other than by index
};

// What one run works with: its state, its driver and its open files. The grid file's lock
// is held from its creation until the map is in place, across the closing of every file.
struct Run {
    RunState& state;
    Host& host;
    platform::OpenFiles& files;
    platform::FileLock gridlock{};
};

// The open file numbers while the picture is decoded and while the map is written.
inline constexpr int kPictureFile = 1;
inline constexpr int kGridFile = 2;
inline constexpr int kGridInput = 1;
inline constexpr int kMapFile = 2;

enum class RunOutcome {
    notstarted,  // no file selected
    refused,     // the picture was refused or a file failed; the user has been told
    declined,    // the user kept the existing map file
    done,        // the map file is complete
};

inline constexpr std::string_view kErrorTitle = "Error!";

// A message for the user that ends the run.
struct Refusal {
    std::string text;
    std::string title;
};

using Check = Expected<void, Refusal>;

// One map-making run for the picture the host has selected. The caller closes every file
// that is still open once it returns.
RunOutcome makemap(Run& run);

// std::floor for progress values, which stay far inside the range of int. Built for the
// baseline processor the library's floor is a call.
inline float wholepart(float v) {
    const float truncated = static_cast<float>(static_cast<int>(v));
    return truncated > v ? truncated - 1 : truncated;
}

// Adds pstep to pvalue `count` times, and each time redraws the bar when the whole
// percentage rises below `cap`. Each step is its own sum, so the values drawn are those of
// single steps; the decoders and the map writer take a row of steps at a time.
void advanceprogress(Run& run, float cap, std::size_t count);

inline void advanceprogress(Run& run, float cap) {
    advanceprogress(run, cap, 1);
}

// Sets pvalue to a milestone and draws it.
void setprogress(Run& run, float value);

// The message for a file that could not be opened, read, created, written or deleted.
std::string filefailuretext(const platform::FileError& error);
Refusal filerefusal(const platform::FileError& error);

}  // namespace quendral

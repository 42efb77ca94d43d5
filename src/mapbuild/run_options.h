#pragma once

#include "mapbuild/colour_counts.h"
#include "platform/faults.h"

namespace quendral {

// What the front end asks of one run.
struct RunOptions {
    // How the decoders value each pixel; the windows keep the design's values.
    PixelValues pixelValues = PixelValues::automatic;
    // The tests' failures to make happen; none in the tool.
    platform::Faults faults;
};

}  // namespace quendral

#pragma once

#include "map/map_settings.h"
#include "mapbuild/colour_counts.h"
#include "platform/faults.h"

namespace quendral {

// What the front end asks of one run.
struct RunOptions {
    // How the pixels are valued: the windows read them as the command line does unasked.
    PixelValues pixelValues = PixelValues::automatic;
    // What the new map's header holds beyond its size. Unless told otherwise, a replaced
    // map's settings carry over to the map that replaces it.
    SettingsChoice settings;
    // The tests' failures to make happen; none in the tool.
    platform::Faults faults;
};

}  // namespace quendral

#pragma once

#include <string>

#include "mapbuild/run.h"
#include "platform/files.h"
#include "support/recording_host.h"
#include "support/temp_dir.h"

namespace quendral::testing {

// A run over a picture in a fresh temporary folder, with a recording host.
struct RunFixture {
    TempDir dir;
    RecordingHost host;
    RunState state;
    platform::OpenFiles files;
    Run run{state, host, files};

    RunFixture() { host.folderpath = dir.folder(); }

    // Writes the picture and selects it.
    void picture(const std::string& bytes, const std::string& name = "isle.bmp") {
        dir.write(name, bytes);
        host.filename = name;
    }

    // One run as the main window makes it: the files left open are closed afterwards.
    RunOutcome makemap() {
        RunOutcome outcome = quendral::makemap(run);
        (void)files.closeall();
        return outcome;
    }

    std::string map() const { return dir.read("isle.mp"); }
};

}  // namespace quendral::testing

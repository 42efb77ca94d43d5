#pragma once

#include <string>

#include "mapbuild/run.h"
#include "mapbuild/run_lines.h"
#include "platform/paths.h"
#include "support/recording_host.h"
#include "support/temp_dir.h"

namespace quendral::testing {

// A run over a picture in a fresh temporary folder, driven as the main window drives it,
// with a recording host.
struct RunFixture {
    TemporaryDirectory directory;
    RecordingHost host;
    RunOptions options;
    std::string folder = directory.folder();
    std::string filename;  // the picture picked in the file list; empty for none
    RunOutcome outcome;

    // Writes the picture and selects it.
    void picture(const std::string& bytes, const std::string& name = "isle.bmp") {
        directory.write(name, bytes);
        filename = name;
    }

    // One run, its outcome shown as the windows show it: a refusal in a message box, after
    // which the progress window goes, or the completion text with the OK button and the
    // window's lines under it. The run's notices are kept apart too.
    RunResult makemap() {
        // Joined with '/', which every system reads, as the tests' own paths are written.
        const std::string path =
            filename.empty() ? ""
                             : platform::joinPath(folder, filename, platform::PathStyle::posix);
        outcome = quendral::makemap(host, path, options);
        host.notices.insert(host.notices.end(), outcome.notices.begin(), outcome.notices.end());
        if (outcome.refusal) {
            host.message(outcome.refusal->text, outcome.refusal->title);
            if (outcome.result != RunResult::notStarted) host.hideProgress();
        }
        if (outcome.result == RunResult::done) {
            host.showCompletion(outcome.completionText, runLines(outcome, RunLinesFor::window));
        }
        return outcome.result;
    }

    std::string map() const { return directory.read("isle.mp"); }
};

}  // namespace quendral::testing

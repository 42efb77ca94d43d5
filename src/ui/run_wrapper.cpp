#include "ui/run_wrapper.h"

namespace quendral::ui {
namespace {

// The one call into the core.
RunOutcome makeOneMap(const RunParts& parts) {
    Run run{parts.state, parts.host, parts.files};
    return makemap(run);
}

}  // namespace

RunOutcome runWrapper(RunWindow& window, const RunParts& parts) {
    window.beginRun();
    const RunOutcome outcome = makeOneMap(parts);
    // A refused run leaves the picture open.
    (void)parts.files.closeall();
    window.endRun();
    return outcome;
}

}  // namespace quendral::ui

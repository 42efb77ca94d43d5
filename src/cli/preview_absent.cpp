// The preview of a build without the preview program (Windows): the command line refuses
// --preview before any preview is asked for, and this says why should one be.
#include "cli/preview_runner.h"

namespace quendral::cli {

Expected<void, std::string> writepreviewfile(const std::string& /*mappath*/,
                                             const std::string& pngpath, PreviewStyle /*style*/,
                                             bool /*replace*/) {
    return Unexpected{"Could not write " + pngpath +
                      ": this build has no previews: it was built without Qt."};
}

}  // namespace quendral::cli

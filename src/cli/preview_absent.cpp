// The preview loader of a build that loads no module (Windows): the command line refuses
// --preview before any preview is asked for, and this says why should one be.
#include "cli/preview_loader.h"

namespace quendral::cli {

Expected<void, std::string> loadandwritepreview(const std::string& /*mappath*/,
                                                const std::string& pngpath, PreviewStyle /*style*/,
                                                bool /*replace*/) {
    return Unexpected{"Could not write " + pngpath +
                      ": this build has no previews: it was built without Qt."};
}

}  // namespace quendral::cli

/*
 * Loads the preview module at run time and calls its entry to write a PNG preview.
 * loadandwritepreview asks findentry for the entry, which tries each candidate folder in turn. A
 * missing module or entry becomes one line naming the PNG.
 */
#include "cli/preview_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>

#include "cli/preview_entry.h"

namespace quendral::cli {
namespace {

// The folder the running program lies in.
std::string programfolder() {
    std::array<char, 4096> path{};
    // readlink writes no terminator, so the returned length bounds the name; on failure the
    // current folder is used.
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0) return ".";
    const std::string program(path.data(), static_cast<std::size_t>(length));
    return program.substr(0, program.rfind('/'));
}

// Beside the program in a build, under ../lib/<architecture>/quendral once installed. The
// module stays loaded for the rest of the process.
WritePreview findentry(std::string& why) {
    const std::string home = programfolder();
    for (const std::string& folder : {home, home + "/" QUENDRAL_MODULE_DIR}) {
        const std::string path = folder + "/" + kPreviewModule + ".so";
        // why keeps only the last failure, so when both attempts fail the message speaks of the
        // installed place.
        void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            why = ::dlerror();
            continue;
        }
        if (auto entry = reinterpret_cast<WritePreview>(::dlsym(module, kPreviewEntry))) {
            return entry;
        }
        why = path + " has no entry " + kPreviewEntry;
    }
    return nullptr;
}

}  // namespace

Expected<void, std::string> loadandwritepreview(const std::string& mappath,
                                                const std::string& pngpath, PreviewStyle style,
                                                bool replace) {
    std::string why;
    const WritePreview entry = findentry(why);
    if (entry == nullptr) {
        return Unexpected{"Could not write " + pngpath + ": the preview module is missing (" + why +
                          ")."};
    }
    std::string error;
    // The module's own message is passed on unchanged.
    if (!entry(mappath, pngpath, style, replace, error)) return Unexpected{error};
    return {};
}

}  // namespace quendral::cli

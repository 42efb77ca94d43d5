/*
 * Checks the size text first, then that the name ends in .bmp; either failure is a usage error. It
 * then refuses an existing file unless forced, and only after that saves the all-ocean template
 * picture and reports its size.
 */
#include "cli/template_command.h"

#include "cli/arguments.h"
#include "cli/printable.h"
#include "mapbuild/run.h"
#include "mapbuild/run_files.h"
#include "palette/template_picture.h"
#include "platform/files.h"

namespace quendral::cli {

int writeTemplate(const std::string& sizeText, const std::string& path, bool force,
                  std::ostream& out, std::ostream& errors) {
    const auto size = palette::parseSize(sizeText);
    if (!size) {
        errors << "quendral-convert: --template: " << printable(size.error()) << ".\n";
        return kUsageError;
    }
    if (!namesPicture(path)) {
        errors << "quendral-convert: --template: " << printable(path) << " does not end in .bmp.\n";
        return kUsageError;
    }
    // Where needsForce holds and --force was not given, nothing is written; this and a failed save
    // both give kSomeFailed, as the arguments themselves were well-formed.
    if (needsForce(path) && !force) {
        errors << printable(path)
               << ": already exists; not replaced (use --force to replace it).\n";
        return kSomeFailed;
    }
    if (auto saved =
            platform::saveFile(path, palette::templatePicture(*size), platform::exists(path));
        !saved) {
        errors << printable(path) << ": " << printable(fileFailureText(saved.error())) << '\n';
        return kSomeFailed;
    }
    // Reached only after the save succeeded, so the message never names a file left unwritten.
    out << printable(path) << ": a " << size->width << " x " << size->height
        << " template, all ocean; paint it with the colours of its palette.\n";
    return kAllConverted;
}

}  // namespace quendral::cli

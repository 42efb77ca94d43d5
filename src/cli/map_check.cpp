/*
 * Reads maps that the command line looks at or takes settings from, and turns each failure into a
 * single line of text. readMapToLookAt and readLikeMap wrap the file readers' errors. reportMap
 * builds on readMapToLookAt, then parses, counts and prints the map, and sends failures and
 * warnings to the error stream under the label.
 */
#include "cli/map_check.h"

#include "cli/printable.h"
#include "map/map_counts.h"
#include "map/map_reader.h"
#include "map/map_warnings.h"
#include "platform/failure.h"

namespace quendral::cli {
namespace {

constexpr std::string_view kNotAFile = " is not a regular file.";

std::string notAMap(const std::string& path, const std::string& why) {
    return "Could not read " + path + " as a map: " + why + ".";
}

}  // namespace

Expected<std::string, std::string> readMapToLookAt(const platform::Folder& folder,
                                                   const std::string& path) {
    auto bytes = readMapBytes(folder, path);
    if (bytes) return std::move(*bytes);
    const platform::FileError& error = bytes.error();
    // A path naming something other than a regular file gets its own short line instead of the
    // generic file-failure text.
    if (error.problem == platform::FileProblem::notRegular) {
        return Unexpected{error.path + std::string{kNotAFile}};
    }
    return Unexpected{fileFailureText(error)};
}

Expected<MapSettings, std::string> readLikeMap(const std::string& path) {
    const auto bytes = readMapFile(path);
    if (!bytes) return Unexpected{bytes.error()};
    auto settings = readMapSettings(*bytes);
    if (!settings) return Unexpected{notAMap(path, settings.error())};
    return settings;
}

bool reportMap(const platform::Folder& folder, const std::string& label, const std::string& map,
               std::ostream& out, std::ostream& errors, bool warn) {
    // Every failure prints one line, prefixed by the label, and returns false, so each early exit
    // below is also the function's result.
    const auto fail = [&](const std::string& why) {
        errors << printable(label) << ": " << printable(why) << '\n';
        return false;
    };
    const auto bytes = readMapToLookAt(folder, map);
    if (!bytes) return fail(bytes.error());
    const auto tiles = readMap(*bytes);
    if (!tiles) return fail(notAMap(map, tiles.error()));
    const MapCounts counts = countMap(*tiles);
    // The report is flushed so it reaches out before any warning written to errors.
    out << mapReport(printable(map), counts) << std::flush;
    if (warn) {
        for (const std::string& warning : mapWarnings(counts))
            errors << printable(label) << ": " << warning << '\n';
    }
    return true;
}

}  // namespace quendral::cli

/*
 * Turns a file error into the text shown to the user. Each named problem gives the path followed
 * by a fixed sentence, while a plain system error reads as its operation, path and reason.
 * fileRefusal() and refusalOf() pair that text with the error title, so a Failure holding either a
 * Refusal or a FileError gives one Refusal.
 */
#include "platform/failure.h"

namespace quendral {
namespace {

constexpr std::string_view kNotRegular = " is not a regular file.  Conversion aborted.";
constexpr std::string_view kLinkInTheWay =
    " is a link or a special file, not a grid file of this tool, and was left as it is.  "
    "Move or rename it, then convert again.";
constexpr std::string_view kForeignInTheWay =
    " is not a grid file of this tool and was left as it is.  Move or rename it, then convert "
    "again.";
constexpr std::string_view kBeingConverted =
    " is being converted by another run.  Conversion aborted.";
constexpr std::string_view kAppeared = " was made by someone else while this run worked.";

}  // namespace

std::string fileFailureText(const platform::FileError& error) {
    using platform::FileProblem;
    switch (error.problem) {
        case FileProblem::notRegular:
            return error.path + std::string{kNotRegular};
        case FileProblem::linked:
            return error.path + std::string{kLinkInTheWay};
        case FileProblem::foreign:
            return error.path + std::string{kForeignInTheWay};
        case FileProblem::busy:
            return error.path + std::string{kBeingConverted};
        case FileProblem::appeared:
            return error.path + std::string{kAppeared};
        case FileProblem::system:
            // System errors fall through to the general sentence below, as would any problem not
            // listed.
            break;
    }
    return "Could not " + error.operation + " " + error.path + ": " + error.reason + ".";
}

std::string beingConvertedText(std::string_view base) {
    return std::string{base} + std::string{kBeingConverted};
}

Refusal fileRefusal(const platform::FileError& error) {
    return {fileFailureText(error), std::string{kErrorTitle}};
}

Refusal refusalOf(const Failure& failure) {
    if (const auto* refusal = std::get_if<Refusal>(&failure)) return *refusal;
    // A Failure that is not a Refusal is read as a FileError; std::get throws
    // std::bad_variant_access if it holds anything else.
    return fileRefusal(std::get<platform::FileError>(failure));
}

}  // namespace quendral

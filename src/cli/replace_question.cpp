#include "cli/replace_question.h"

#include "cli/printable.h"

namespace quendral::cli {

ReplaceAnswer replaceAnswer(const std::optional<std::string>& line) {
    if (!line) return ReplaceAnswer::keep;
    std::string answer = *line;
    // A console hands over the line with its Enter, as "\r\n" on Windows.
    while (!answer.empty() && (answer.back() == '\r' || answer.back() == ' '))
        answer.pop_back();
    if (answer == "y" || answer == "Y" || answer == "yes") return ReplaceAnswer::replace;
    if (answer == "a" || answer == "A") return ReplaceAnswer::replaceAll;
    return ReplaceAnswer::keep;
}

bool Replacing::mayReplace(const std::string& path) {
    if (all_) return true;
    if (!readLine_) return false;
    prompt_ << printable(path.substr(platform::nameStart(path, style_))) << kReplaceQuestion << std::flush;
    const std::optional<std::string> line = readLine_();
    if (!line) prompt_ << '\n';  // the end of input left the cursor after the question
    const ReplaceAnswer answer = replaceAnswer(line);
    all_ = answer == ReplaceAnswer::replaceAll;
    return answer != ReplaceAnswer::keep;
}

}  // namespace quendral::cli

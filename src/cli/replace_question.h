#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/paths.h"

// Whether a map, preview or picture that already exists may be replaced. --force replaces
// everything; in a console window of the program's own (pictures dropped on it), where no
// option can be given, the user is asked file by file; anywhere else the file is kept.
namespace quendral::cli {

// What follows the file's name in the question.
inline constexpr std::string_view kReplaceQuestion = " exists. Replace it? [y]es, [n]o, [a]ll ";

enum class ReplaceAnswer { keep, replace, replaceAll };

// y, Y or yes replace this one; a or A this and every later one; anything else (Enter alone,
// n, the end of input) keeps it.
ReplaceAnswer replaceAnswer(const std::optional<std::string>& line);

class Replacing {
  public:
    using ReadLine = std::function<std::optional<std::string>()>;

    // `readLine` reads the user's answer; empty where no one can be asked.
    Replacing(bool force, ReadLine readLine, std::ostream& prompt,
              platform::PathStyle style = platform::PathStyle::posix)
        : all_(force), readLine_(std::move(readLine)), prompt_(prompt), style_(style) {}

    // Whether the existing file at `path` may be replaced, asking where the user can answer.
    bool mayReplace(const std::string& path);
    // Whether every file may be replaced: --force, or "all" answered.
    bool replacesAll() const { return all_; }
    // Whether no one will be asked: only --force or an earlier "all" replaces.
    bool silent() const { return !readLine_; }

  private:
    bool all_;
    ReadLine readLine_;
    std::ostream& prompt_;
    platform::PathStyle style_;
};

}  // namespace quendral::cli

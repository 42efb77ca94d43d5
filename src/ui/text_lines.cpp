/*
 * Breaks text into lines at blanks using a caller-supplied width measure, so the same breaking
 * works for any toolkit. A word too wide for a whole line goes to breakWord, which fills the open
 * line one UTF-8 character at a time. For example, with width 10 and one unit per character, "ab
 * cdefghijklm" becomes "ab cdefghi" and "jklm".
 */
#include "ui/text_lines.h"

namespace quendral::ui {
namespace {

// Breaks a word wider than a line after `line` and the blanks before the word: the line is
// filled, then whole lines of the word follow; the word's last piece is the line left open.
std::string breakWord(std::string line, std::string_view word, int lineWidth,
                      const std::function<int(std::string_view)>& widthOf,
                      std::vector<std::string>& lines) {
    for (std::size_t at = 0; at < word.size();) {
        const std::size_t next = nextCharacter(word, at);
        const std::string_view piece = word.substr(at, next - at);
        // The check that the line is not empty makes sure even a single character wider than the
        // line is placed, so the loop always moves forward.
        if (!line.empty() && widthOf(line + std::string(piece)) > lineWidth) {
            // Blanks left at the end of the line are dropped.
            lines.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
            line.clear();
        }
        line += piece;
        at = next;
    }
    return line;
}

}  // namespace

std::size_t nextCharacter(std::string_view text, std::size_t at) {
    ++at;
    // Skips the continuation bytes (10xxxxxx) of a multi-byte character.
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
        ++at;
    return at;
}

std::vector<std::string> breakLines(std::string_view text, int lineWidth,
                                    const std::function<int(std::string_view)>& widthOf) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t at = 0; at < text.size();) {
        // Once only blanks remain, npos is clamped to the text's size, the word is empty, and the
        // loop ends, dropping trailing blanks.
        const std::size_t start = std::min(text.find_first_not_of(' ', at), text.size());
        const std::size_t end = std::min(text.find(' ', start), text.size());
        const std::string_view blanks = text.substr(at, start - at);
        const std::string_view word = text.substr(start, end - start);
        at = end;
        if (word.empty()) break;
        const std::string joined =
            line.empty() ? std::string(word) : line + std::string(blanks) + std::string(word);
        if (widthOf(joined) <= lineWidth) {
            line = joined;
        } else if (widthOf(word) <= lineWidth) {
            // The line cannot be empty here: an empty line would have taken the word in the first
            // branch.
            lines.push_back(line);
            line = word;
        } else {
            // The blanks go with the line, so the word's first piece is measured after them.
            line = breakWord(line.empty() ? line : line + std::string(blanks), word, lineWidth,
                             widthOf, lines);
        }
    }
    // An empty text still yields one empty line.
    if (!line.empty() || lines.empty()) lines.push_back(line);
    return lines;
}

}  // namespace quendral::ui

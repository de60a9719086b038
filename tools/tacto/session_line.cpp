/*
 * Splits one line into words in a single pass. The current word grows in `word` until a blank, a
 * tab or the end moves it to line.words, so quoted and unquoted pieces that touch form one word:
 * a'b c'd gives "ab cd".
 */
#include "session_line.h"

namespace tacto_tool {

SessionLine ParseSessionLine(const std::string& text) {
    SessionLine line;
    std::string word;
    bool in_word = false;  // a word has begun, even an empty one ('')
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' || c == '\t') {
            if (in_word) line.words.push_back(word);
            word.clear();
            in_word = false;
        } else if (c == '#' && !in_word) {
            // Words already split are kept; a # inside a word, as in a#b, reaches the last branch
            // instead.
            break;
        } else if (c == '\\') {
            if (i + 1 == text.size()) {
                line.kind = SessionLine::kError;
                line.error = "the line ends with a \\";
                return line;
            }
            word += text[++i];
            in_word = true;
        } else if (c == '\'' || c == '"') {
            // Kept for the message, which counts columns from 1: by the time an open quote is
            // noticed, i is at the end of the text.
            const size_t start = i;
            for (++i; i < text.size() && text[i] != c; ++i) {
                // Inside double quotes a backslash keeps its meaning before " and \ only.
                if (c == '"' && text[i] == '\\' && i + 1 < text.size() &&
                    (text[i + 1] == '"' || text[i + 1] == '\\'))
                    ++i;
                word += text[i];
            }
            if (i == text.size()) {
                line.kind = SessionLine::kError;
                line.error = std::string("the quote ") + c + " at column " +
                             std::to_string(start + 1) + " is not closed";
                return line;
            }
            in_word = true;
        } else {
            word += c;
            in_word = true;
        }
    }
    if (in_word) line.words.push_back(word);
    line.kind = line.words.empty() ? SessionLine::kBlank : SessionLine::kCommand;
    return line;
}

}  // namespace tacto_tool

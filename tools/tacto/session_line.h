// One line of a session, split into words as a shell splits them: blanks and tabs between words,
// 'single quotes' taken as they are, "double quotes" with \" and \\ inside, \ before any other
// character outside quotes; a # that starts a word starts a comment to the line's end.
#ifndef TACTO_TOOLS_TACTO_SESSION_LINE_H
#define TACTO_TOOLS_TACTO_SESSION_LINE_H

#include <string>
#include <vector>

namespace tacto_tool {

struct SessionLine {
    enum Kind {
        kBlank,    // no word: empty, blanks, or a comment alone
        kCommand,  // its words
        kError,    // a quote left open, or a \ at the end: `error` says which
    } kind = kBlank;
    std::vector<std::string> words;
    std::string error;
};

SessionLine ParseSessionLine(const std::string& text);

}  // namespace tacto_tool

#endif

// tacto session [FILE]: the commands of a file or of standard input, one per line, against one
// library and driver.
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "command.h"
#include "files.h"
#include "session_line.h"

namespace tacto_tool {
namespace {

// The longest session line: far more than a buffer of hex bytes for the largest block.
constexpr size_t kMaxSessionLine = 1 << 20;

// The next line without its end; false at the end of the input. `too_long` is set for a line
// longer than kMaxSessionLine, whose rest is skipped.
bool ReadLine(FILE* in, std::string* text, bool* too_long) {
    text->clear();
    *too_long = false;
    int c = 0;
    while ((c = std::fgetc(in)) != EOF && c != '\n') {
        if (text->size() < kMaxSessionLine)
            *text += char(c);
        else
            *too_long = true;
    }
    if (c == EOF && text->empty()) return false;
    if (!text->empty() && text->back() == '\r') text->pop_back();
    return true;
}

}  // namespace

int SessionCommand(Context& context, const Arguments& args) {
    const Command& command = *FindCommand("session");
    if (args.size() > 1) return WrongArguments(context, command, args);
    if (context.line) return context.UsageError("a session cannot start another", command.usage);
    FILE* in = stdin;
    if (!args.empty()) {
        if (IsDirectory(args[0]))
            return context.UsageError(args[0] + " is a directory", command.usage);
        in = std::fopen(args[0].c_str(), "r");
        if (!in) return context.UsageError(CannotText("read", args[0]), command.usage);
    }
    const bool prompt = args.empty() && isatty(0) && isatty(1) && !context.options.json;
    int status = kExitOk;
    std::string text;
    bool too_long = false;
    for (int number = 1;; ++number) {
        if (prompt) {
            std::printf("tacto> ");
            std::fflush(stdout);
        }
        if (!ReadLine(in, &text, &too_long)) break;
        Context line{context.backend, context.options, {}, number};
        const size_t first = text.find_first_not_of(" \t");
        if (first == std::string::npos) continue;
        if (text[first] == '#') {
            if (!context.options.json) std::printf("%s\n", text.c_str());
            continue;
        }
        if (!context.options.json) std::printf("$ tacto %s\n", text.c_str());
        std::fflush(stdout);
        const SessionLine words = ParseSessionLine(text);
        int result = kExitOk;
        if (too_long) {
            result = line.UsageError(
                "the line is longer than " + std::to_string(kMaxSessionLine) + " characters",
                command.usage);
        } else if (words.kind == SessionLine::kError) {
            result = line.UsageError(words.error, command.usage);
        } else if (words.kind == SessionLine::kCommand) {
            result = RunSessionLine(context.backend, context.options, words.words, number);
        }
        std::fflush(stdout);
        // A usage error on any line outweighs a failed request.
        status = std::max(status, result);
    }
    const bool unreadable = std::ferror(in) != 0;
    if (in != stdin) std::fclose(in);
    if (unreadable) {
        status = std::max(
            status, context.UsageError(
                        "cannot read " + (args.empty() ? std::string("standard input") : args[0]),
                        command.usage));
    }
    return status;
}

}  // namespace tacto_tool

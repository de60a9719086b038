// The table of commands, and the one way a command line (or a session line) is taken apart and
// run: the tool's options and the command's own stand anywhere on the line, "--" ends them, a
// misspelt one is an unknown option with the closest names.
#include <algorithm>
#include <cstdio>

#include "command.h"
#include "names.h"
#include "output.h"

namespace tacto_tool {

// Takes a list of words apart into tool options, one command, that command's options and its
// arguments, then runs the result. ParseCommandLine fills a CommandLine, whose options and given
// values must be copied into a Context before RunCommandLine picks the version, help, reset or
// command path; RunSessionLine does these steps for one session line. The command table drives
// parsing and dispatch as well as the suggestions for misspelt names. Errors go through Context,
// whose UsageError and Failure print the message and return the exit status for the caller to pass
// on.
const char kUsageLine[] = "tacto [OPTIONS] COMMAND [ARGS...]";

const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = {
        {"info",
         "info",
         "the driver, the device, the store mode and the device path",
         "Sends the identity and status queries and prints each reply by its fields (a word whose\n"
         "meaning is the driver's by its place: word 0 is the reply's first four bytes); exit 1\n"
         "when no query is answered.\n",
         {},
         InfoCommand},
        {"settings",
         "settings [--save|--restore|--diff FILE]",
         "every persisted setting, its value and where it lives",
         "A value that is not stored shows the default 0 and says so. Exit 1 when a setting "
         "cannot\n"
         "be read (the driver is not loaded, or refuses the read).\n"
         "  --save FILE          every setting, its value (null: not stored) and place, as JSON\n"
         "  --save FILE --reg    the per-user values as a .reg file for reg import\n"
         "  --restore FILE       checks the whole file first (exit 2, nothing written, for a file\n"
         "                       it refuses), writes, reads each value back and reports it\n"
         "                       changed, already equal or failed (exit 1 if any failed)\n"
         "  --restore FILE --dry-run, --diff FILE   what a restore would change\n"
         "A file that cannot be read or written is exit 2, with the system's reason.\n",
         {{"--save", "a file name"},
          {"--restore", "a file name"},
          {"--diff", "a file name"},
          {"--reg", nullptr},
          {"--dry-run", nullptr}},
         SettingsCommand},
        {"get",
         "get NAME|ID",
         "one setting's value",
         "NAME is matched without regard to case; ID is its id (tacto settings lists both). A "
         "value\n"
         "that is not stored shows the default 0 and says so; exit 1 when it cannot be read.\n",
         {},
         GetCommand},
        {"set",
         "set NAME|ID VALUE",
         "write one setting",
         "VALUE is a 32-bit number. Exit 1, with the reason, when it is not written: for a "
         "setting\n"
         "under the per-user key, the key HKCU\\SOFTWARE\\Kovo\\Padrix must exist (the library\n"
         "never creates it: reg add makes it, or tacto reg add on the host); for one under the\n"
         "mouse class key, the driver must be loaded.\n",
         {},
         SetCommand},
        {"call",
         "call OPERATION [ARGS...]",
         "call any operation by any of its export names",
         "OPERATION is any export name, or the operation's name, in any case. Prints the result\n"
         "judged by the operation's result kind, the last error and every buffer; exit 1 when the\n"
         "operation did not do its work (a failed or refused request, a value not written, a\n"
         "monitor not registered, the on/off utility's answer after a failed request). The\n"
         "buffers that the operation fills are supplied by tacto, not given. --trace adds the\n"
         "requests; --out FILE writes the reply block (the buffers the operation fills) to FILE.\n"
         "tacto help OPERATION gives an operation's arguments.\n",
         {{"--out", "a file name"}},
         CallCommand},
        {"operations",
         "operations",
         "every operation, by family, with its arguments",
         "Operations marked [box] can show the library's warning box.\n",
         {},
         OperationsCommand},
        {"help",
         "help [COMMAND|OPERATION|SETTING]",
         "one command; an operation: names, arguments, blocks, result; a setting",
         "",
         {},
         HelpCommand},
        {"replay", "replay", "the active slots of the shared replay table", "", {}, ReplayCommand},
        {"watch",
         "watch [--interval MS] [--count N]",
         "the status queries, each change with a time stamp",
         "Polls touchpad status, device status and absolute data every MS milliseconds (100) and\n"
         "prints each one's first answer and every change, until interrupted or N polls are done;\n"
         "with --json one JSON object per change and line, with --trace the requests behind each\n"
         "line. On the host the state file is held only while it is read: a watch keeps no other\n"
         "run waiting. Exit 1 when a query failed.\n",
         {{"--interval", "a number"}, {"--count", "a number"}},
         WatchCommand},
        {"record",
         "record FILE [--interval MS] [--duration S | --count N]",
         "the device's answers, recorded to a file that play plays back",
         "Writes a recording (docs/recordings.md): the tool's version, the time, the store mode "
         "and\n"
         "the device path; the answer of every identity query (those of info) and every setting\n"
         "with its place and whether it is stored; then the status queries' answers (those of\n"
         "watch) every MS milliseconds (100), each with the time since the start and each\n"
         "failure with its error, for S seconds, N polls or until interrupted. Only queries that\n"
         "change nothing are sent. The file is written whole at the end (exit 2 when it cannot\n"
         "be); exit 1 when no query was answered.\n",
         {{"--interval", "a number"}, {"--duration", "a number"}, {"--count", "a number"}},
         RecordCommand},
        {"play",
         "play FILE [--loop] | play --stop",
         "a recording played back by the simulated driver",
         "Checks the whole recording (exit 2, with the reason and the line, for a file it\n"
         "refuses, and the driver keeps what it had) and hands it to the simulated driver, which\n"
         "from then on answers the identity queries as recorded and each status query with the\n"
         "answer recorded at the time since this command (the last one after the end, or from\n"
         "the start again with --loop); its settings start as recorded. On the host the state\n"
         "file keeps it playing from run to run; under Wine the simulated kernel driver plays it\n"
         "until it stops. --stop: back to the driver's own answers. Exit 1 when the driver is\n"
         "not loaded or does not play recordings (only the simulated one does).\n",
         {{"--loop", nullptr}, {"--stop", nullptr}},
         PlayCommand},
        {"session",
         "session [FILE]",
         "the commands of FILE or standard input, one per line",
         "One library and driver for all lines. A line is split into words as a shell splits them\n"
         "('single' and \"double\" quotes, \\ before a character); a # that starts a word starts\n"
         "a comment. Blank lines and comments are skipped; each error names its line. With --json\n"
         "every result is one JSON document on a line of its own (JSON Lines). Exit status: 0 "
         "when\n"
         "every line was done, 2 when a line was a usage error, else 1 when a request failed on\n"
         "some line.\n",
         {},
         SessionCommand},
        {"reg",
         "reg add KEY [/v NAME /t REG_DWORD /d VALUE]",
         "on the host: a key or value of the simulated machine's registry",
         "As Windows' reg add, for the host's simulated machine, whose registry has no reg\n"
         "command: KEY is HKCU\\... or HKLM\\...; with /v, a REG_DWORD value under it. For "
         "example\n"
         "reg add HKCU\\SOFTWARE\\Kovo\\Padrix makes the per-user key that the library never\n"
         "creates; reg add HKLM\\SOFTWARE\\Kovo\\Padrix /v EnableMultiUser /t REG_DWORD /d 1\n"
         "chooses store mode 3 from the next run on (the library reads it when it is loaded).\n"
         "On Windows, use the system's reg command.\n",
         {},
         RegCommand},
    };
    return commands;
}

// The match is exact and takes case into account: "Get" gives null although "get" is a row.
const Command* FindCommand(const std::string& name) {
    for (const auto& command : Commands()) {
        if (name == command.name) return &command;
    }
    return nullptr;
}

const std::vector<ToolOption>& ToolOptions() {
    static const std::vector<ToolOption> options = {
        {"--trace", &Options::trace,
         "print every request the library sends: the operation, function, control\n"
         "               code, input bytes, output length and outcome"},
        {"--json", &Options::json, "print the results as JSON, for scripts"},
        {"--no-driver", &Options::no_driver,
         "on the host: run as if the filter driver were not loaded"},
        {"--unattended", &Options::unattended,
         "answer the library's warning box with OK and report it, as when standard\n"
         "               input or output is not a terminal, or with --json"},
        {"--version", &Options::version,
         "the tool's version, and the library it runs with its version"},
        {"--reset", &Options::reset,
         "on the host: start from a fresh simulated machine, not the one that the\n"
         "               state file keeps between runs"},
        {"--help", &Options::help, "this help; with a command, the command's"},
        {"-h", &Options::help, "the same as --help"},
    };
    return options;
}

namespace {

// A word that names an option: --name, --name=value, or -h.
bool IsOptionWord(const std::string& word) {
    // The size test keeps a bare "--" out, since that word ends the options. "-" and "-5" are not
    // option words either, so they reach the command as arguments; call relies on this for "-",
    // which stands for a buffer of zeros.
    return (word.size() > 2 && word.compare(0, 2, "--") == 0) || word == "-h";
}

const CommandOption* FindCommandOption(const Command* command, const std::string& name) {
    // Without a known command no command option can match, so the parser then accepts the tool's
    // own options alone.
    if (!command) return nullptr;
    for (const auto& option : command->options) {
        if (name == option.name) return &option;
    }
    return nullptr;
}

const ToolOption* FindToolOption(const std::string& name) {
    for (const auto& option : ToolOptions()) {
        if (name == option.name) return &option;
    }
    return nullptr;
}

// An option of any command that takes a value: its value is not the command's name.
bool TakesValueSomewhere(const std::string& name) {
    // Asked while the command is still unknown, hence the search through all rows. Commands that
    // share an option name must therefore agree on whether it takes a value; otherwise the search
    // for the command would skip a word too many or too few.
    for (const auto& command : Commands()) {
        const CommandOption* option = FindCommandOption(&command, name);
        if (option && option->value) return true;
    }
    return false;
}

// The command of the line: the first word that is neither an option nor an option's value.
void FindCommandName(const std::vector<std::string>& words, CommandLine* line) {
    bool ended = false;
    for (size_t i = 0; i < words.size(); ++i) {
        if (!ended && words[i] == "--") {
            ended = true;
        } else if (!ended && IsOptionWord(words[i])) {
            if (words[i].find('=') == std::string::npos && TakesValueSomewhere(words[i])) ++i;
        } else {
            line->command_name = words[i];
            line->command = FindCommand(words[i]);
            return;
        }
    }
}

// An option that neither the tool nor the line's command has, with the names close to it (the
// command's own first: of equal distance, one of them comes first).
std::string UnknownOption(const std::string& name, const Command* command) {
    std::vector<std::string> candidates;
    if (command) {
        for (const auto& candidate : command->options) candidates.push_back(candidate.name);
    }
    for (const auto& candidate : ToolOptions()) candidates.push_back(candidate.name);
    const std::string listed =
        command ? "tacto help " + std::string(command->name) + " lists the options it takes"
                : "tacto help lists the options";
    return "unknown option " + Quoted(name) +
           (command ? " for " + std::string(command->name) : "") +
           Suggestion(name, candidates, listed);
}

// The option word at `*at` into the line, with the word after it where it takes that as its
// value (`*at` then moves on to it).
bool TakeOption(const std::vector<std::string>& words, size_t* at, CommandLine* line,
                std::string* error) {
    const std::string& word = words[*at];
    const size_t equals = word.find('=');
    const std::string name = word.substr(0, equals);
    if (const ToolOption* tool_option = FindToolOption(name)) {
        if (equals != std::string::npos) {
            *error = name + " takes no value";
            return false;
        }
        line->options.*tool_option->flag = true;
        return true;
    }
    const CommandOption* option = FindCommandOption(line->command, name);
    if (!option) {
        *error = UnknownOption(name, line->command);
        return false;
    }
    if (line->given.count(name)) {
        *error = name + " is given twice";
        return false;
    }
    std::string value;
    if (option->value) {
        if (equals != std::string::npos) {
            value = word.substr(equals + 1);
        } else if (*at + 1 < words.size()) {
            value = words[++*at];
        } else {
            *error = name + " takes " + option->value;
            return false;
        }
    } else if (equals != std::string::npos) {
        *error = name + " takes no value";
        return false;
    }
    line->given[name] = value;
    return true;
}

}  // namespace

bool ParseCommandLine(const std::vector<std::string>& words, const Options& base, CommandLine* line,
                      std::string* error) {
    line->options = base;
    FindCommandName(words, line);
    bool ended = false;
    bool command_seen = false;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (!ended && word == "--") {
            ended = true;
        } else if (!ended && IsOptionWord(word)) {
            if (!TakeOption(words, &i, line, error)) return false;
        } else if (!command_seen && word == line->command_name) {
            command_seen = true;
        } else {
            line->args.push_back(word);
        }
    }
    return true;
}

int RunCommandLine(Context& context, const CommandLine& line) {
    if (context.options.version) return VersionOutput(context);
    if (!line.command_name.empty() && !line.command) {
        std::vector<std::string> names;
        for (const auto& candidate : Commands()) names.push_back(candidate.name);
        return context.UsageError(
            "unknown command " + Quoted(line.command_name) +
                Suggestion(line.command_name, names, "tacto help lists the commands"),
            kUsageLine);
    }
    if (context.options.help) {
        // tacto COMMAND --help, and tacto call OPERATION --help for the operation.
        Arguments topic;
        if (line.command)
            topic.push_back(line.command->name == std::string("call") && !line.args.empty()
                                ? line.args[0]
                                : line.command->name);
        return HelpCommand(context, topic);
    }
    if (!line.command && context.options.reset) return ResetOutput(context);
    if (!line.command)
        return context.UsageError("no command given; tacto help lists the commands", kUsageLine);
    return line.command->handler(context, line.args);
}

std::string Context::Value(const char* option) const {
    // An absent option and a flag both give "", so use Has to tell them apart.
    const auto found = given.find(option);
    return found == given.end() ? "" : found->second;
}

void Context::Tell(const std::string& message) const {
    // After the command's own output, in the order the user sees it when both go to one place.
    std::fflush(stdout);
    const std::string where = line ? "line " + std::to_string(line) + ": " : "";
    std::fprintf(stderr, "tacto: %s%s\n", where.c_str(), message.c_str());
    std::fflush(stderr);
}

int Context::UsageError(const std::string& message, const std::string& usage) const {
    // kUsageLine already begins with "tacto", while a command's usage does not: "get NAME|ID" is
    // shown as "tacto get NAME|ID". The comparison is by content, so a copy of the text works too.
    const std::string shown = usage == kUsageLine ? usage : "tacto " + usage;
    Tell(message);
    std::fprintf(stderr, "usage: %s\n", shown.c_str());
    return JsonError(message, shown, kExitUsage);
}

int Context::Failure(const std::string& message) const {
    Tell(message);
    return JsonError(message, "", kExitFailed);
}

int Context::JsonError(const std::string& message, const std::string& usage, int exit) const {
    if (options.json) {
        PrintJson({{"error", message},
                   {"usage", usage.empty() ? Json(nullptr) : Json(usage)},
                   {"line", line ? Json(line) : Json(nullptr)},
                   {"exit", exit}});
    }
    return exit;
}

const std::vector<TraceEntry>* Context::Requests() {
    // The trace is taken even when --trace is off, so that old requests don't turn up in a later
    // call. The returned pointer refers to this context's own vector and its contents are replaced
    // by the next call.
    requests_ = backend.TakeTrace();
    return options.trace ? &requests_ : nullptr;
}

const char* UsageOf(const CommandLine& line) {
    return line.command ? line.command->usage : kUsageLine;
}

// `base` is not modified, so an option on one session line doesn't carry over to the next.
int RunSessionLine(Backend& backend, const Options& base, const std::vector<std::string>& words,
                   int line_number) {
    CommandLine line;
    std::string error;
    Context context{backend, base, {}, line_number};
    const bool parsed = ParseCommandLine(words, base, &line, &error);
    // Copied before the result of the parse is checked, so that a --json read before the faulty
    // word still gives a JSON error. Parsing stops at the fault, so a --json after it has no
    // effect.
    context.options = line.options;
    context.given = line.given;
    if (!parsed) return context.UsageError(error, UsageOf(line));
    return RunCommandLine(context, line);
}

int WrongArguments(Context& context, const Command& command, const Arguments& args) {
    std::string hint;
    for (const auto& arg : args) {
        const size_t equals = arg.find('=');
        // Both sides of the "=" must be non-empty: "NAME=5" gives the hint "NAME 5", while "=5"
        // and "NAME=" are passed over. The first word that fits supplies the hint.
        if (equals != std::string::npos && equals > 0 && equals + 1 < arg.size()) {
            hint =
                "; write a value after its name with a space, not '=': " + arg.substr(0, equals) +
                " " + arg.substr(equals + 1);
            break;
        }
    }
    return context.UsageError(std::string(command.name) + ": wrong number of arguments" + hint,
                              command.usage);
}

const Setting* LookUpSetting(Context& context, const std::string& name, const char* usage) {
    const Setting* setting = FindSetting(name);
    if (!setting) {
        context.UsageError("unknown setting " + Quoted(name) + " (ids " +
                               std::to_string(Settings().front().id) + " to " +
                               std::to_string(Settings().back().id) + ")" +
                               Suggestion(name, SettingNames(), "tacto settings lists them"),
                           usage);
    }
    return setting;
}

const Operation* LookUpOperation(Context& context, const std::string& name, const char* usage,
                                 std::string* export_name) {
    const Operation* operation = FindOperation(name, export_name);
    if (!operation) {
        context.UsageError("unknown operation " + Quoted(name) +
                               Suggestion(name, OperationNames(), "tacto operations lists them"),
                           usage);
    }
    return operation;
}

}  // namespace tacto_tool

// The commands of the tacto front-end: a table of rows, each with its name, usage, help, its own
// options and its handler (one file each under commands/), and what a handler runs with. The
// work is the core's (tools/core); a handler turns what the core returns into text or JSON.
#ifndef TACTO_TOOLS_TACTO_COMMAND_H
#define TACTO_TOOLS_TACTO_COMMAND_H

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "backend.h"
#include "catalogue.h"
#include "settings.h"

namespace tacto_tool {

// The exit status of every command: done, a request failed or was refused, a usage error.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

extern const char kUsageLine[];  // tacto [OPTIONS] COMMAND [ARGS...]

// The tool's own options, which stand anywhere on the line.
struct Options {
    bool trace = false;
    bool json = false;
    bool help = false;
    bool no_driver = false;
    bool unattended = false;
    bool version = false;
    bool reset = false;
};

// A row of the tool's own options: the one table that the parser, tacto help and the list of
// docs/tool.md are held to.
struct ToolOption {
    const char* name;  // --trace
    bool Options::*flag;
    const char* help;  // for tacto help, its lines after the first indented to the text's column
};
const std::vector<ToolOption>& ToolOptions();

// An option of one command: a flag, or one that takes the word after it (or after its "=").
struct CommandOption {
    const char* name;   // --save
    const char* value;  // what follows it, in words ("a file name"), or null for a flag
};

struct Context;
using Arguments = std::vector<std::string>;
using Handler = int (*)(Context& context, const Arguments& args);

struct Command {
    const char* name;
    const char* usage;
    const char* description;
    const char* details;  // for tacto help COMMAND, or ""
    std::vector<CommandOption> options;
    Handler handler;
};

const std::vector<Command>& Commands();
const Command* FindCommand(const std::string& name);

// What a command runs with: the backend, the options of its line, and where its messages go.
struct Context {
    Context(Backend& backend_in, const Options& options_in,
            std::map<std::string, std::string> given_in, int line_in)
        : backend(backend_in), options(options_in), given(std::move(given_in)), line(line_in) {}

    Backend& backend;
    Options options;
    std::map<std::string, std::string> given;  // the command's own options: value, or "" for a flag
    int line = 0;                              // the session line being run, or 0

    bool Has(const char* option) const { return given.count(option) != 0; }
    std::string Value(const char* option) const;
    // A message for the user on standard error, after what the command printed, naming the
    // session line it comes from.
    void Tell(const std::string& message) const;
    // A usage error: the message and the one usage line that applies (a command's usage, or
    // kUsageLine), with --json an error object on standard output too. kExitUsage.
    int UsageError(const std::string& message, const std::string& usage) const;
    // A failure outside a command's result: the message, and with --json an error object.
    // kExitFailed.
    int Failure(const std::string& message) const;
    // The requests since the last call, where --trace asks for them; null otherwise.
    const std::vector<TraceEntry>* Requests();

private:
    // With --json, the error as an object on standard output; the exit status.
    int JsonError(const std::string& message, const std::string& usage, int exit) const;
    std::vector<TraceEntry> requests_;
};

// A command line taken apart: the tool's options, the command and its own options, the rest.
struct CommandLine {
    Options options;
    const Command* command = nullptr;
    std::string command_name;  // as given, also when it names no command
    Arguments args;
    std::map<std::string, std::string> given;
};
// False with the message of its usage error; the options on top of `base`.
bool ParseCommandLine(const std::vector<std::string>& words, const Options& base, CommandLine* line,
                      std::string* error);
// The usage line of a parse error: the command's, else the tool's.
const char* UsageOf(const CommandLine& line);
// Runs a parsed line: its command, or what its options alone ask for (--help, --version,
// --reset).
int RunCommandLine(Context& context, const CommandLine& line);
// Parses and runs one line of a session.
int RunSessionLine(Backend& backend, const Options& base, const std::vector<std::string>& words,
                   int line);

// The usage error of a command given the wrong number of arguments, with a hint for NAME=VALUE.
int WrongArguments(Context& context, const Command& command, const Arguments& args);

// The setting or the operation that the user named (in any case), or null after a usage error
// that names the closest; `export_name` gets the export as the library spells it.
const Setting* LookUpSetting(Context& context, const std::string& name, const char* usage);
const Operation* LookUpOperation(Context& context, const std::string& name, const char* usage,
                                 std::string* export_name);

// The handlers, one file each under commands/.
int InfoCommand(Context& context, const Arguments& args);
int SettingsCommand(Context& context, const Arguments& args);
int GetCommand(Context& context, const Arguments& args);
int SetCommand(Context& context, const Arguments& args);
int CallCommand(Context& context, const Arguments& args);
int OperationsCommand(Context& context, const Arguments& args);
int HelpCommand(Context& context, const Arguments& args);
int ReplayCommand(Context& context, const Arguments& args);
int WatchCommand(Context& context, const Arguments& args);
int RecordCommand(Context& context, const Arguments& args);
int PlayCommand(Context& context, const Arguments& args);
int SessionCommand(Context& context, const Arguments& args);
int RegCommand(Context& context, const Arguments& args);
// What the tool's options print when they stand alone: --version, and --reset without a command.
int VersionOutput(Context& context);
int ResetOutput(Context& context);

}  // namespace tacto_tool

#endif

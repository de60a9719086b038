// tacto: the command-line tool of the Tacto library, for service engineers and the developers of
// programs that use it. On the host it runs the library against the simulated Kovo filter
// driver; as tacto.exe it calls the real Tacto.dll.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "backend.h"
#include "catalogue.h"
#include "core/config.h"
#include "core/driver_channel.h"
#include "events/replay_table.h"
#include "invoke.h"
#include "output.h"
#include "settings/setting_routes.h"
#include "settings_file.h"
#include "tacto.h"
#include "watch.h"

namespace tacto_tool {
namespace {

struct Options {
    bool trace = false;
    bool json = false;
    bool help = false;
    bool no_driver = false;
    bool unattended = false;
    bool version = false;
    bool reset = false;
    std::string out;  // --out FILE: where call writes the reply block
};

// The options, wherever they stand on the command line or a session line; "--" ends them. An
// option that is not here is left to its command, which refuses what it does not know.
struct KnownOption {
    const char* name;
    bool Options::*flag;          // set by the option, or
    std::string Options::*value;  // the argument that follows it
};

const KnownOption kKnownOptions[] = {
    {"--trace", &Options::trace, nullptr},
    {"--json", &Options::json, nullptr},
    {"--no-driver", &Options::no_driver, nullptr},
    {"--unattended", &Options::unattended, nullptr},
    {"--version", &Options::version, nullptr},
    {"--reset", &Options::reset, nullptr},
    {"--help", &Options::help, nullptr},
    {"-h", &Options::help, nullptr},
    {"--out", nullptr, &Options::out},
};

// Takes the options out of the arguments; false with a message for an option without its value.
bool ParseOptions(const std::vector<std::string>& given, Options* options,
                  std::vector<std::string>* args, std::string* error) {
    bool ended = false;
    for (size_t i = 0; i < given.size(); ++i) {
        const std::string& arg = given[i];
        if (!ended && arg == "--") {
            ended = true;
            continue;
        }
        const KnownOption* option = nullptr;
        for (const auto& candidate : kKnownOptions) {
            if (!ended && arg == candidate.name) option = &candidate;
        }
        if (!option) {
            args->push_back(arg);
        } else if (option->flag) {
            options->*option->flag = true;
        } else if (i + 1 < given.size()) {
            options->*option->value = given[++i];
        } else {
            *error = arg + " takes a file name";
            return false;
        }
    }
    return true;
}

// The commands: how each is called, what it does, and more for `tacto help COMMAND`.
struct Command {
    const char* name;
    const char* usage;
    const char* description;
    const char* details;
};

const Command kCommands[] = {
    {"info", "info", "the driver, the device, the store mode and the device path",
     "Sends the identity and status queries and prints each reply by its fields; exit 1 when\n"
     "no query is answered.\n"},
    {"settings", "settings [--save|--restore|--diff FILE]",
     "every persisted setting, its value and where it lives",
     "A value that is not stored shows the default 0 and says so. Exit 1 when a setting cannot\n"
     "be read (the driver is not loaded, or refuses the read).\n"
     "  --save FILE          every setting, its value (null: not stored) and place, as JSON\n"
     "  --save FILE --reg    the per-user values as a .reg file for reg import\n"
     "  --restore FILE       checks the whole file first (exit 2, nothing written, for a file\n"
     "                       it refuses), writes, reads each value back and reports it\n"
     "                       changed, already equal or failed (exit 1 if any failed)\n"
     "  --restore FILE --dry-run, --diff FILE   what a restore would change\n"},
    {"get", "get NAME|ID", "one setting's value",
     "NAME is matched without regard to case; ID is its id (tacto settings lists both). A value\n"
     "that is not stored shows the default 0 and says so; exit 1 when it cannot be read.\n"},
    {"set", "set NAME|ID VALUE", "write one setting",
     "VALUE is a 32-bit number. Exit 1, with the reason, when it is not written: for a setting\n"
     "under the per-user key, the key HKCU\\SOFTWARE\\Kovo\\Padrix must exist (the library\n"
     "never creates it); for one under the mouse class key, the driver must be loaded.\n"},
    {"call", "call OPERATION [ARGS...]", "call any operation by any of its export names",
     "Prints the result, the last error and every buffer; --trace adds the requests, --out FILE\n"
     "writes the reply block (the buffers the operation fills) to FILE. tacto help OPERATION\n"
     "gives an operation's arguments.\n"},
    {"operations", "operations", "every operation, by family, with its arguments",
     "Operations marked [box] can show the library's warning box.\n"},
    {"help", "help [COMMAND|OPERATION]",
     "one command, or one operation: names, arguments, "
     "blocks, result",
     ""},
    {"replay", "replay", "the active slots of the shared replay table", ""},
    {"watch", "watch [--interval MS] [--count N]",
     "the status queries, each change with a time stamp",
     "Polls touchpad status, device status and absolute data every MS milliseconds (100) and\n"
     "prints each one's first answer and every change, until interrupted or N polls are done;\n"
     "with --json one JSON object per change and line. Exit 1 when a query failed.\n"},
    {"session", "session [FILE]", "the commands of FILE or standard input, one per line",
     "One library and driver for all lines. Blank lines and lines whose first character after\n"
     "leading blanks is # are skipped; each error names its line. With --json every result is\n"
     "one JSON document on a line of its own (JSON Lines). Exit status: 0 when every line was\n"
     "done, 2 when a line was a usage error, else 1 when a request failed on some line.\n"},
};

const char kOptionsText[] =
    "options (anywhere on the line):\n"
    "  --trace      print every request the library sends: function, control code, input\n"
    "               bytes, output length and outcome\n"
    "  --json       print the results as JSON, for scripts\n"
    "  --no-driver  on the host: run as if the filter driver were not loaded\n"
    "  --unattended close the library's warning box and report it, as when standard input or\n"
    "               output is not a terminal, or with --json\n"
    "  --out FILE   call: write the reply block to FILE instead of printing it\n"
    "  --version    the tool's version, and the library it runs with its version\n"
    "  --reset      on the host: start from a fresh simulated machine, not the one that the\n"
    "               state file keeps between runs\n"
    "\n"
    "arguments of call: numbers in decimal (leading zeros too) or 0x-hex; buffers as hex bytes\n"
    "(\"01 02\" or 0102), @file (at most the bytes the argument takes), - (zeros; a block with\n"
    "a size field gets its expected size) or null (a null pointer). Exit status: 0 done, 1 the\n"
    "request failed or was refused, 2 usage error.\n";

const char kUsageLine[] = "tacto [OPTIONS] COMMAND [ARGS...]";

void PrintUsage(FILE* to) {
    std::fprintf(to, "usage: %s\n\ncommands:\n", kUsageLine);
    for (const auto& command : kCommands) {
        // A usage longer than its column has the description on a line of its own.
        if (std::strlen(command.usage) > 26)
            std::fprintf(to, "  %s\n  %-26s %s\n", command.usage, "", command.description);
        else
            std::fprintf(to, "  %-26s %s\n", command.usage, command.description);
    }
    std::fprintf(to, "\n%s", kOptionsText);
}

const Command* FindCommand(const std::string& name);

// The usage line of a command of the table.
const char* UsageOf(const char* name) { return FindCommand(name)->usage; }

const Command* FindCommand(const std::string& name) {
    for (const auto& command : kCommands) {
        if (name == command.name) return &command;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Names typed by the user: settings and operations, matched without regard to case, with the
// closest names suggested for a mistyped one.

// A row of the settings table: what the settings file commands take too.
using Setting = SettingsAccess::Entry;

const std::vector<Setting>& Settings() {
    static const std::vector<Setting> settings = {
#define TACTO_SETTING_ROW(id, name, mode2, mode3) {id, #name},
#include "tacto/settings.inc"
#undef TACTO_SETTING_ROW
    };
    return settings;
}

const Setting* FindSetting(const std::string& text) {
    DWORD id = 0;
    bool numeric = ParseNumber(text, &id);
    for (const auto& setting : Settings()) {
        if (numeric ? setting.id == id : SameName(text, setting.name)) return &setting;
    }
    return nullptr;
}

// Names are compared on at most this many characters (the longest export name has 36): the
// distance costs the product of the two lengths, and a name typed far longer than any is no
// closer for its tail.
constexpr size_t kComparedLength = 64;

// Levenshtein distance without regard to case.
size_t Distance(const std::string& typed, const std::string& b) {
    const std::string a = typed.substr(0, kComparedLength);
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t up = row[j];
            bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                        std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

// The `count` candidates closest to the name, as "A, B or C".
std::string ClosestNames(const std::string& name, const std::vector<std::string>& candidates,
                         size_t count) {
    std::vector<std::pair<size_t, std::string>> ranked;
    for (const auto& candidate : candidates)
        ranked.emplace_back(Distance(name, candidate), candidate);
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string text;
    for (size_t i = 0; i < ranked.size() && i < count; ++i) {
        text += (i == 0                                    ? ""
                 : i + 1 == std::min(count, ranked.size()) ? " or "
                                                           : ", ") +
                ranked[i].second;
    }
    return text;
}

// A name as the user typed it, cut for a message.
std::string Quoted(const std::string& name) {
    if (name.size() <= kComparedLength) return "'" + name + "'";
    return "'" + name.substr(0, kComparedLength) + "...' (" + std::to_string(name.size()) +
           " characters)";
}

std::vector<std::string> AllExportNames() {
    std::vector<std::string> names;
    for (const auto& operation : Operations()) {
        for (const auto& export_name : ExportNames(operation)) names.push_back(export_name);
    }
    return names;
}

std::vector<std::string> AllSettingNames() {
    std::vector<std::string> names;
    for (const auto& setting : Settings()) names.push_back(setting.name);
    return names;
}

// ---------------------------------------------------------------------------------------------
// The machine's configuration, as the library reads it when a process loads it.

DWORD ReadMachineConfig(const char* name) {
    HKEY key;
    DWORD value = 0;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kPadrixKeyPath, 0, KEY_READ, &key) == ERROR_SUCCESS) {
        QueryDwordValue(key, name, &value);
        RegCloseKey(key);
    }
    return value;
}

std::string DevicePath() { return FilterDevicePathFor(ReadMachineConfig("KovoDeviceIFSupport")); }

bool UnderUserKey(DWORD id) {
    return SettingKeyIndexFor(id, SettingStoreModeFor(ReadMachineConfig("EnableMultiUser"))) ==
           kUserKey;
}

// Opens the filter device as the library does and closes it again: 0 when the driver is there,
// else the error of the open. No request is sent.
DWORD OpenDriverError() {
    HANDLE device = CreateFileA(DevicePath().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (device == INVALID_HANDLE_VALUE) return GetLastError();
    CloseHandle(device);
    return ERROR_SUCCESS;
}

std::string DriverNotLoaded(DWORD error) {
    return "the driver is not loaded (" + DevicePath() + ", error " + std::to_string(error) + ")";
}

// The per-user key opened with these rights: 0, or the error of the open.
LSTATUS OpenUserKeyError(REGSAM rights) {
    HKEY key;
    const LSTATUS status = RegOpenKeyExA(HKEY_CURRENT_USER, kPadrixKeyPath, 0, rights, &key);
    if (status == ERROR_SUCCESS) RegCloseKey(key);
    return status;
}

const char kUserKeyName[] = "HKCU\\SOFTWARE\\Kovo\\Padrix";

std::string UserKeyProblem(LSTATUS status, const char* access) {
    if (status == ERROR_FILE_NOT_FOUND) {
        return std::string("the per-user key ") + kUserKeyName +
               " does not exist and the library never creates it; create it (on Windows: reg "
               "add " +
               kUserKeyName + ") and run again";
    }
    return std::string("the per-user key ") + kUserKeyName + " cannot be opened for " + access +
           " (error " + std::to_string(status) + ")";
}

// Reads a setting through the library. Two reads with different defaults tell a stored value
// from the default; the last error, cleared before the reads, tells a failed read from a value
// that is not stored.
SettingRow ReadSetting(const Setting& setting) {
    SettingRow row;
    row.id = setting.id;
    row.name = setting.name;
    row.user_key = UnderUserKey(setting.id);
    if (row.user_key) {
        // An existing key that does not open for reading makes the library write the default
        // into it: the tool leaves such a key alone.
        const LSTATUS status = OpenUserKeyError(KEY_READ);
        if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) {
            row.error = UserKeyProblem(status, "reading");
            return row;
        }
    } else if (const DWORD error = OpenDriverError()) {
        row.error = DriverNotLoaded(error);
        return row;
    }
    SetLastError(ERROR_SUCCESS);
    const DWORD first = IOCTL_ReadRegDw(setting.id, 0);
    const DWORD second = first == 0 ? IOCTL_ReadRegDw(setting.id, 0xFFFFFFFF) : first;
    const DWORD error = GetLastError();
    row.read = true;
    row.stored = first == second;
    row.value = first;
    // The driver answers a value never written with ERROR_FILE_NOT_FOUND: not stored.
    if (!row.stored && error != ERROR_SUCCESS && error != ERROR_FILE_NOT_FOUND) {
        row.read = false;
        row.error = "the driver refused the read (error " + std::to_string(error) + ")";
    }
    return row;
}

// Writes a setting through the library, and finds out why when it was not written: the library
// counts a write handed to the driver as done and gives no reason for one that was not.
bool WriteSetting(const Setting& setting, DWORD value, std::string* error) {
    const bool user_key = UnderUserKey(setting.id);
    SetLastError(ERROR_SUCCESS);
    const DWORD written = IOCTL_WriteRegDw(setting.id, value);
    const DWORD last_error = GetLastError();
    if (user_key) {
        if (written) return true;
        LSTATUS status = OpenUserKeyError(KEY_WRITE);
        *error = status == ERROR_SUCCESS ? "the library did not write it"
                                         : UserKeyProblem(status, "writing");
        return false;
    }
    if (last_error == ERROR_SUCCESS) return true;
    const DWORD open_error = OpenDriverError();
    *error = open_error ? DriverNotLoaded(open_error)
                        : "the driver refused the write (error " + std::to_string(last_error) + ")";
    return false;
}

// Why the library refused a call before any request, from the operation's row, when the
// arguments meet the row's refusal and the result is the one the row gives for it; else "".
std::string LibraryRefusal(const Call& call, const Outcome& outcome) {
    const Operation& operation = *call.operation;
    std::string null_pointer, size_word;
    for (size_t i = 0, buffer = 0; i < call.slots.size(); ++i) {
        const Param& param = operation.params[i];
        if (IsNumber(param.kind)) continue;
        const bool is_null =
            param.kind == Arg::Text ? call.slots[i] == 0 : call.buffers[buffer++].null;
        if (is_null && null_pointer.empty()) null_pointer = param.name;
        if (param.size_field_bits) {
            size_word = "the size word of " + std::string(param.name) + " is not " +
                        std::to_string(param.size);
        }
    }
    const bool refused87 = outcome.result == TACTO_ERROR_INVALID_PARAMETER;
    const bool failed = outcome.result == TACTO_STATUS_FAILURE;
    std::string reason;
    switch (operation.result.refusal) {
        case Refusal::None:
            break;
        case Refusal::Null:
            if (refused87 && !null_pointer.empty()) reason = null_pointer + " is null";
            break;
        case Refusal::NullOrSizeWord:
            if (refused87) {
                reason = !null_pointer.empty() ? null_pointer + " is null" : size_word;
            }
            break;
        case Refusal::LongText:
            if (refused87) reason = "the text is longer than one request carries";
            break;
        case Refusal::SizeAboveFrame:
            if (refused87) reason = "the size is above what one request carries";
            break;
        case Refusal::NullFails:
            if (failed && !null_pointer.empty()) reason = null_pointer + " is null";
            break;
        case Refusal::NullInputFails:
            if (failed && outcome.last_error == ERROR_INVALID_PARAMETER && !null_pointer.empty())
                reason = null_pointer + " is null";
            break;
    }
    if (reason.empty()) return "";
    return "the library refused the request without sending it: " + reason + " (result " +
           Hex(outcome.result) +
           (failed ? ", last error " + std::to_string(outcome.last_error) : std::string()) + ")";
}

std::string CallProblem(const Call& call, const Outcome& outcome) {
    if (outcome.result == TACTO_STATUS_SUCCESS) return "";
    std::string refusal = LibraryRefusal(call, outcome);
    if (!refusal.empty()) return refusal;
    if (outcome.result == TACTO_STATUS_FAILURE) {
        if (outcome.last_error == ERROR_FILE_NOT_FOUND && OpenDriverError() != ERROR_SUCCESS)
            return DriverNotLoaded(outcome.last_error);
        return "the driver refused the request (error " + std::to_string(outcome.last_error) + ")";
    }
    if (outcome.result == TACTO_ERROR_INVALID_PARAMETER)
        return "the library refused the request (result 87)";
    return "the operation answered " + Hex(outcome.result);
}

bool Interactive() { return isatty(0) && isatty(1); }

class Tool {
public:
    Tool(Options options, Backend& backend)
        : options_(options), backend_(backend), out_(options.json) {}

    // Runs one command line, its options already taken out.
    int Run(const std::vector<std::string>& args) {
        if (args.empty()) {
            if (options_.help) {
                PrintUsage(stdout);
                return kExitOk;
            }
            return UsageError("no command given; tacto help lists the commands", kUsageLine);
        }
        if (options_.help) {
            // tacto COMMAND --help, and tacto call OPERATION --help for the operation.
            return Help(args[0] == "call" && args.size() > 1 ? args[1] : args[0]);
        }
        const std::string& command = args[0];
        std::vector<std::string> rest(args.begin() + 1, args.end());
        const Command* known = FindCommand(command);
        if (!known) {
            std::vector<std::string> names;
            for (const auto& candidate : kCommands) names.push_back(candidate.name);
            return UsageError("unknown command " + Quoted(command) + "; the closest are " +
                                  ClosestNames(command, names, 3),
                              kUsageLine);
        }
        if (command == "call") return Call(rest);
        if (command == "help") {
            if (rest.empty()) {
                PrintUsage(stdout);
                return kExitOk;
            }
            // tacto help call OPERATION reads as tacto help OPERATION.
            if (rest.size() == 2 && rest[0] == "call") return Help(rest[1]);
            return rest.size() == 1 ? Help(rest[0]) : WrongArguments(*known);
        }
        if (command == "get") return rest.size() == 1 ? Get(rest[0]) : WrongArguments(*known);
        if (command == "set")
            return rest.size() == 2 ? Set(rest[0], rest[1]) : WrongArguments(*known);
        if (command == "session") return rest.size() <= 1 ? Session(rest) : WrongArguments(*known);
        if (command == "settings" && !rest.empty()) return SettingsFile(rest, *known);
        if (command == "watch") return Watch(rest, *known);
        if (!rest.empty()) return WrongArguments(*known);
        if (command == "operations") return ListOperations();
        if (command == "settings") return ListSettings();
        if (command == "info") return Info();
        if (command == "replay") return Replay();
        return WrongArguments(*known);
    }

private:
    // A message for the user on standard error, naming the session line it comes from.
    void Tell(const std::string& message) {
        const std::string where = line_ ? "line " + std::to_string(line_) + ": " : "";
        std::fprintf(stderr, "tacto: %s%s\n", where.c_str(), message.c_str());
    }

    // A usage error: the message, the one usage line that applies, and with --json an error
    // object on standard output too.
    int UsageError(const std::string& message, const std::string& usage) {
        Tell(message);
        std::fprintf(stderr, "usage: %s%s\n", usage == kUsageLine ? "" : "tacto ", usage.c_str());
        out_.Error(message, usage == kUsageLine ? usage : "tacto " + usage, line_, kExitUsage);
        return kExitUsage;
    }

    int WrongArguments(const Command& command) {
        return UsageError(std::string(command.name) + ": wrong number of arguments", command.usage);
    }

    const Operation* LookUp(const std::string& name, const char* usage) {
        const Operation* operation = FindOperation(name);
        if (!operation) {
            UsageError("unknown operation " + Quoted(name) + "; the closest are " +
                           ClosestNames(name, AllExportNames(), 3),
                       usage);
        }
        return operation;
    }

    const Setting* LookUpSetting(const std::string& name, const char* usage) {
        const Setting* setting = FindSetting(name);
        if (!setting) {
            UsageError("unknown setting " + Quoted(name) + " (ids " +
                           std::to_string(kFirstSettingId) + " to " +
                           std::to_string(kLastSettingId) + "); the closest are " +
                           ClosestNames(name, AllSettingNames(), 3),
                       usage);
        }
        return setting;
    }

    // The requests of a command, where --trace asks for them.
    const std::vector<TraceEntry>* Requests() {
        trace_ = backend_.TakeTrace();
        return options_.trace ? &trace_ : nullptr;
    }

    // Calls an operation by export name and reports what it did.
    int Call(const std::vector<std::string>& args) {
        if (args.empty()) return UsageError("call: no operation given", UsageOf("call"));
        const Operation* operation = LookUp(args[0], UsageOf("call"));
        if (!operation) return kExitUsage;
        std::string export_name = args[0] == operation->name ? ExportNames(*operation)[0] : args[0];
        const std::string usage = "call " + export_name + " " + Usage(*operation);
        tacto_tool::Call call;
        std::string error;
        if (!PrepareCall(*operation, export_name, {args.begin() + 1, args.end()}, &call, &error))
            return UsageError(error, usage);
        FILE* out_file = nullptr;
        if (!options_.out.empty()) {
            bool replies = false;
            for (const auto& param : operation->params) replies = replies || IsReply(param.kind);
            if (!replies)
                return UsageError(export_name + " fills no buffer for --out to write", usage);
            out_file = std::fopen(options_.out.c_str(), "wb");
            if (!out_file) {
                return UsageError(
                    "cannot write " + options_.out + " (" + std::strerror(errno) + ")", usage);
            }
        }
        void* function = backend_.Resolve(export_name);
        if (!function) {
            if (out_file) std::fclose(out_file);
            const std::string message =
                export_name + " is not exported by " + backend_.Description();
            Tell(message);
            out_.Error(message, "", line_, kExitFailed);
            return kExitFailed;
        }
        backend_.TakeTrace();
        Outcome outcome = Invoke(function, call);
        std::vector<TraceEntry> trace = backend_.TakeTrace();
        std::string problem = ReportsStatus(*operation) ? CallProblem(call, outcome) : "";
        if (out_file) {
            bool saved = true;
            for (size_t i = 0, buffer = 0; i < operation->params.size(); ++i) {
                const Param& param = operation->params[i];
                if (IsNumber(param.kind) || param.kind == Arg::Text) continue;
                const Buffer& b = call.buffers[buffer++];
                if (IsReply(param.kind) && !b.null)
                    saved = saved && std::fwrite(b.bytes.data(), 1, b.bytes.size(), out_file) ==
                                         b.bytes.size();
            }
            saved = std::fclose(out_file) == 0 && saved;
            if (!saved && problem.empty()) problem = "cannot write " + options_.out;
        }

        out_.BeginCall(call, outcome);
        out_.Boxes(backend_.TakeBoxes());
        if (options_.trace) out_.Trace(trace, backend_.CanTrace());
        out_.Buffers(call, options_.out);
        out_.EndCall(problem);
        if (problem.empty()) return kExitOk;
        Tell(problem);
        return kExitFailed;
    }

    // Help on a command or an operation.
    int Help(const std::string& name) {
        if (const Command* command = FindCommand(name)) {
            out_.CommandHelp(command->usage, command->description, command->details,
                             "Options stand anywhere on the line: tacto help lists them.\n");
            return kExitOk;
        }
        const Operation* operation = LookUp(name, "help [COMMAND|OPERATION]");
        if (!operation) return kExitUsage;
        out_.OperationHelp(*operation);
        return kExitOk;
    }

    int ListOperations() {
        out_.OperationList(Operations());
        return kExitOk;
    }

    int Get(const std::string& name) {
        const Setting* setting = LookUpSetting(name, "get NAME|ID");
        if (!setting) return kExitUsage;
        backend_.TakeTrace();
        const SettingRow row = ReadSetting(*setting);
        out_.Setting(row, Requests(), backend_.CanTrace());
        if (row.error.empty()) return kExitOk;
        Tell(row.error);
        return kExitFailed;
    }

    int Set(const std::string& name, const std::string& text) {
        const Setting* setting = LookUpSetting(name, UsageOf("set"));
        if (!setting) return kExitUsage;
        DWORD value = 0;
        if (!ParseNumber(text, &value))
            return UsageError(Quoted(text) + " is not a 32-bit number", UsageOf("set"));
        backend_.TakeTrace();
        std::string problem;
        const bool written = WriteSetting(*setting, value, &problem);
        out_.Written(setting->id, setting->name, value, problem, Requests(), backend_.CanTrace());
        if (written) return kExitOk;
        Tell(std::string(setting->name) + " is not written: " + problem);
        return kExitFailed;
    }

    int ListSettings() {
        std::vector<SettingRow> rows;
        std::vector<std::string> problems;
        for (const auto& setting : Settings()) {
            rows.push_back(ReadSetting(setting));
            const std::string& problem = rows.back().error;
            if (!problem.empty() &&
                std::find(problems.begin(), problems.end(), problem) == problems.end())
                problems.push_back(problem);
        }
        out_.SettingList(rows);
        for (const auto& problem : problems) Tell("not read: " + problem);
        return problems.empty() ? kExitOk : kExitFailed;
    }

    // settings --save, --restore and --diff, through the tool's own reading and writing.
    int SettingsFile(const std::vector<std::string>& args, const Command& command) {
        SettingsAccess access;
        access.settings = Settings();
        access.store_mode = SettingStoreModeFor(ReadMachineConfig("EnableMultiUser"));
        access.read = ReadSetting;
        access.write = WriteSetting;
        const SettingsFileResult result = SettingsFileCommand(args, access, options_.json);
        if (result.usage) return UsageError(result.error, command.usage);
        if (!result.error.empty()) {
            Tell(result.error);
            out_.Error(result.error, "", line_, result.exit);
        }
        return result.exit;
    }

    int Watch(const std::vector<std::string>& args, const Command& command) {
        // A watch without --count runs until it is interrupted: the state file gets what the
        // run holds of the machine first, and is not held while it watches.
        std::string error;
        const bool unbounded = std::find(args.begin(), args.end(), "--count") == args.end();
        if (unbounded && !backend_.SaveState(&error)) {
            Tell(error);
            return kExitFailed;
        }
        const WatchResult result = WatchCommand(args, options_.json, StatusQueries(), RealClock());
        if (!result.usage.empty()) return UsageError(result.usage, command.usage);
        return result.exit;
    }

    // The commands of a file or standard input in turn, against one library and driver.
    int Session(const std::vector<std::string>& args) {
        FILE* in = stdin;
        if (!args.empty()) {
            if (IsDirectory(args[0]))
                return UsageError(args[0] + " is a directory", UsageOf("session"));
            in = std::fopen(args[0].c_str(), "r");
            if (!in) {
                return UsageError("cannot read " + args[0] + " (" + std::strerror(errno) + ")",
                                  UsageOf("session"));
            }
        }
        const bool prompt = args.empty() && Interactive() && !options_.json;
        const Options session_options = options_;
        int status = kExitOk;
        for (int number = 1;; ++number) {
            if (prompt) {
                std::printf("tacto> ");
                std::fflush(stdout);
            }
            std::string text;
            bool too_long = false;
            int c = 0;
            while ((c = std::fgetc(in)) != EOF && c != '\n') {
                if (text.size() < kMaxSessionLine)
                    text += char(c);
                else
                    too_long = true;
            }
            if (c == EOF && text.empty()) break;
            if (!text.empty() && text.back() == '\r') text.pop_back();
            line_ = number;
            const SessionLine line = ParseSessionLine(text);
            if (line.kind == SessionLine::kBlank) continue;
            if (line.kind == SessionLine::kComment) {
                if (!options_.json) std::printf("%s\n", text.c_str());
                continue;
            }
            if (!options_.json) std::printf("$ tacto %s\n", text.c_str());
            std::fflush(stdout);
            int result = kExitUsage;
            if (too_long) {
                UsageError(
                    "the line is longer than " + std::to_string(kMaxSessionLine) + " characters",
                    UsageOf("session"));
            } else {
                result = RunLine(line.words, session_options);
            }
            std::fflush(stdout);
            // A usage error on any line outweighs a failed request.
            status = std::max(status, result);
        }
        line_ = 0;
        const bool unreadable = std::ferror(in) != 0;
        if (in != stdin) std::fclose(in);
        if (unreadable) {
            status = std::max(
                status, UsageError("cannot read " + (args.empty() ? "standard input" : args[0]),
                                   UsageOf("session")));
        }
        return status;
    }

    // One session line, with its own options on top of the session's.
    int RunLine(const std::vector<std::string>& words, const Options& session_options) {
        Options line_options = session_options;
        line_options.out.clear();
        std::vector<std::string> args;
        std::string error;
        if (!ParseOptions(words, &line_options, &args, &error))
            return UsageError(error, UsageOf("session"));
        if (!args.empty() && args[0] == "session")
            return UsageError("a session cannot start another", UsageOf("session"));
        options_ = line_options;
        out_ = Output(options_.json);
        const int result = Run(args);
        options_ = session_options;
        out_ = Output(options_.json);
        return result;
    }

    // The longest session line: far more than a buffer of hex bytes for the largest block.
    static constexpr size_t kMaxSessionLine = 1 << 20;

    int Info();
    int Replay();

    Options options_;
    Backend& backend_;
    Output out_;
    int line_ = 0;  // the session line being run, or 0
    std::vector<TraceEntry> trace_;
};

// ---------------------------------------------------------------------------------------------
// info and replay

int Tool::Info() {
    std::vector<InfoItem> items;
    backend_.TakeTrace();
    bool any = false;
    DWORD last_error = ERROR_SUCCESS;
    // One query into a reply buffer of its size: the reply by its fields, or why there is none.
    auto query = [&](const char* label, size_t size, auto request,
                     std::vector<InfoField> (*fields)(const std::vector<BYTE>&)) {
        std::vector<BYTE> reply(size);
        SetLastError(ERROR_SUCCESS);
        const DWORD result = request(reply.data(), DWORD(size));
        const DWORD error = GetLastError();
        if (result == TACTO_STATUS_SUCCESS) {
            any = true;
            items.push_back({label, fields(reply), ""});
        } else {
            last_error = error;
            items.push_back({label,
                             {},
                             "not available (" + ResultMeaning(result) + ", error " +
                                 std::to_string(error) + ")"});
        }
    };
    // The queries that fill a caller's buffer reply with u32 words whose meaning is the
    // driver's; the header names the fields of the capabilities block.
    auto words = [](const std::vector<BYTE>& b) {
        return std::vector<InfoField>{{"words", Words32(b, 0, b.size()), ""}};
    };
    auto version = [](const std::vector<BYTE>& b) {
        const std::vector<DWORD> parts = Words32(b, 0, b.size());
        std::string dotted;
        for (DWORD part : parts) dotted += (dotted.empty() ? "" : ".") + std::to_string(part);
        return std::vector<InfoField>{{"version", parts, dotted}};
    };
    auto identity = [](const std::vector<BYTE>& b) {
        std::string name(reinterpret_cast<const char*>(b.data()), 8);
        return std::vector<InfoField>{{"name", {}, name.substr(0, name.find('\0'))},
                                      {"words", Words32(b, 8, b.size()), ""}};
    };
    auto capabilities = [](const std::vector<BYTE>& b) {
        return std::vector<InfoField>{
            {"Size", Words32(b, 0, 4), ""},
            {"Capabilities", Words32(b, offsetof(TactoDevCapsBlock, Capabilities), b.size()), ""}};
    };
    auto count = [](const std::vector<BYTE>& b) {
        return std::vector<InfoField>{{"count", Words32(b, 0, 4), ""}};
    };
    auto status = [](const std::vector<BYTE>& b) {
        return std::vector<InfoField>{{"status", Words32(b, 0, 4), ""}};
    };

    query(
        "driver version", 16, [](BYTE* r, DWORD n) { return IOCTL_GetVersion(0, r, n); }, version);
    query(
        "device type", 8, [](BYTE* r, DWORD n) { return IOCTL_GetDeviceType(0, r, n); }, words);
    query(
        "device type 2", 8, [](BYTE* r, DWORD n) { return IOCTL_GetDeviceType2(0, r, n); }, words);
    query(
        "device identity", 16, [](BYTE* r, DWORD n) { return IOCTL_GetDeviceID(0, r, n); },
        identity);
    query(
        "capabilities", TACTO_DEVCAPS_SIZE,
        [](BYTE* r, DWORD) {
            auto caps = reinterpret_cast<TactoDevCapsBlock*>(r);
            caps->Size = TACTO_DEVCAPS_SIZE;
            return IOCTL_GetDevCaps(caps);
        },
        capabilities);
    query(
        "buttons", 4,
        [](BYTE* r, DWORD) { return IOCTL_GetButtonCount(0, 0, reinterpret_cast<LPDWORD>(r)); },
        count);
    query(
        "device status", 16, [](BYTE* r, DWORD n) { return IOCTL_GetDeviceStatus(0, r, n); },
        words);
    query(
        "touchpad status", 4,
        [](BYTE* r, DWORD) { return IOCTL_GetTouchPadStatus(0, reinterpret_cast<LPDWORD>(r)); },
        status);
    query(
        "driver settings", 16, [](BYTE* r, DWORD n) { return IOCTL_GetDrvSettings(0, r, n); },
        words);

    const WORD mode = SettingStoreModeFor(ReadMachineConfig("EnableMultiUser"));
    items.push_back({"store mode", {{"mode", {mode}, mode == 3 ? "3 (multi-user)" : ""}}, ""});
    items.push_back({"device path", {{"path", {}, DevicePath()}}, ""});
    items.push_back({"library", {{"library", {}, backend_.Description()}}, ""});
    const std::string problem =
        any ? ""
            : (OpenDriverError()
                   ? DriverNotLoaded(OpenDriverError())
                   : "the driver refused every query (error " + std::to_string(last_error) + ")");
    out_.Info(items, Requests(), backend_.CanTrace(), problem);
    if (problem.empty()) return kExitOk;
    Tell(problem);
    return kExitFailed;
}

int Tool::Replay() {
    // The shared section, as the library lays it out. Any process can write it, so sizes are
    // taken no further than the payload.
    const std::vector<BYTE> table = backend_.ReplayTable();
    std::vector<std::pair<int, TraceEntry>> active;
    for (int i = 0; i < kReplaySlotCount; ++i) {
        const size_t offset = offsetof(SharedReplayData, ReplayTable) + i * sizeof(ReplaySlot);
        if (offset + sizeof(ReplaySlot) > table.size()) break;
        ReplaySlot slot;
        std::memcpy(&slot, table.data() + offset, sizeof slot);
        if (slot.Active == 0) continue;
        TraceEntry entry;
        entry.code = slot.ControlCode;
        entry.input.assign(slot.Payload,
                           slot.Payload + std::min<size_t>(slot.InputSize, sizeof slot.Payload));
        active.emplace_back(i, entry);
    }
    out_.ReplaySlots(active, !table.empty());
    return kExitOk;
}

}  // namespace
}  // namespace tacto_tool

int main(int argc, char** argv) {
    tacto_tool::Options options;
    std::vector<std::string> args;
    std::string error;
    if (!tacto_tool::ParseOptions({argv + 1, argv + argc}, &options, &args, &error)) {
        std::fprintf(stderr, "tacto: %s\nusage: %s\n", error.c_str(), tacto_tool::kUsageLine);
        tacto_tool::Output(options.json).Error(error, tacto_tool::kUsageLine, 0, 2);
        return 2;
    }
    auto backend = tacto_tool::MakeBackend();
    if (options.no_driver && !backend->RemoveDriver()) {
        const char message[] = "--no-driver works only against the simulated driver";
        std::fprintf(stderr, "tacto: %s\n", message);
        tacto_tool::Output(options.json).Error(message, tacto_tool::kUsageLine, 0, 2);
        return 2;
    }
    if (options.version) {
        tacto_tool::Output(options.json)
            .Version(TACTO_VERSION_STRING, backend->Description(), backend->LibraryVersion());
        return 0;
    }
    // Nobody may be there to close the library's warning box, which would block the call.
    if (options.unattended || options.json || !tacto_tool::Interactive()) backend->CloseBoxes();
    // On the host, the simulated machine that earlier runs left, kept in the state file.
    std::string state_error;
    if (!backend->KeepState(options.reset, &state_error)) {
        std::fprintf(stderr, "tacto: %s\n", state_error.c_str());
        tacto_tool::Output(options.json).Error(state_error, "", 0, 1);
        return 1;
    }
    int status = 0;
    if (!options.reset || !args.empty()) {
        tacto_tool::Tool tool(options, *backend);
        status = tool.Run(args);
    }
    if (!backend->SaveState(&state_error)) {
        std::fprintf(stderr, "tacto: %s\n", state_error.c_str());
        if (status == 0) status = 1;
    }
    return status;
}

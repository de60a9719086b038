// tacto: the command-line tool of the Tacto library, for service engineers and the developers of
// programs that use it. On the host it runs the library against the simulated Kovo filter
// driver; as tacto.exe it calls the real Tacto.dll.
#include <algorithm>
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
#include "tacto.h"

namespace tacto_tool {
namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;  // the request failed or was refused
constexpr int kExitUsage = 2;   // the command line was wrong

struct Options {
    bool trace = false;
    bool json = false;
    bool help = false;
    bool no_driver = false;
};

// The commands: how each is called and what it does.
struct Command {
    const char* name;
    const char* usage;
    const char* description;
};

const Command kCommands[] = {
    {"info", "info", "the driver, the device, the store mode and the device path"},
    {"settings", "settings", "every persisted setting, its value and where it lives"},
    {"get", "get NAME|ID", "one setting's value"},
    {"set", "set NAME|ID VALUE", "write one setting"},
    {"call", "call OPERATION [ARGS...]", "call any operation by any of its export names"},
    {"operations", "operations", "every operation, by family, with its arguments"},
    {"help", "help OPERATION", "one operation: names, arguments, blocks, result"},
    {"replay", "replay", "the active slots of the shared replay table"},
    {"session", "session", "the commands of standard input, one per line, in one process"},
};

const char kOptionsText[] =
    "options:\n"
    "  --trace      print every request the library sends: function, control code, input\n"
    "               bytes, output length and outcome\n"
    "  --json       print the results as JSON, for scripts\n"
    "  --no-driver  on the host: run as if the filter driver were not loaded\n"
    "\n"
    "arguments of call: numbers in decimal or 0x-hex; buffers as hex bytes (\"01 02\" or 0102),\n"
    "@file, - (zeros; a block with a size field gets its expected size) or null (a null\n"
    "pointer). Exit status: 0 done, 1 the request failed or was refused, 2 usage error.\n";

void PrintUsage(FILE* to) {
    std::fprintf(to,
                 "usage: tacto [--trace] [--json] [--no-driver] COMMAND [ARGS...]\n\ncommands:\n");
    for (const auto& command : kCommands) {
        std::fprintf(to, "  %-26s %s\n", command.usage, command.description);
    }
    std::fprintf(to, "\n%s", kOptionsText);
}

const Command* FindCommand(const std::string& name) {
    for (const auto& command : kCommands) {
        if (name == command.name) return &command;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Settings by name or id, from the library's settings table.

struct Setting {
    DWORD id;
    const char* name;
};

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
        if (numeric ? setting.id == id : text == setting.name) return &setting;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------

// Levenshtein distance, for naming the operations closest to a mistyped one.
size_t Distance(const std::string& a, const std::string& b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t up = row[j];
            bool same = std::tolower(a[i - 1]) == std::tolower(b[j - 1]);
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

std::vector<std::string> ClosestNames(const std::string& name, size_t count) {
    std::vector<std::pair<size_t, std::string>> ranked;
    for (const auto& operation : Operations()) {
        for (const auto& export_name : ExportNames(operation)) {
            ranked.emplace_back(Distance(name, export_name), export_name);
        }
    }
    std::sort(ranked.begin(), ranked.end());
    std::vector<std::string> names;
    for (size_t i = 0; i < ranked.size() && names.size() < count; ++i)
        names.push_back(ranked[i].second);
    return names;
}

class Tool {
public:
    Tool(Options options, Backend& backend)
        : options_(options), backend_(backend), out_(options.json) {}

    int Run(const std::vector<std::string>& args) {
        if (args.empty()) {
            PrintUsage(options_.help ? stdout : stderr);
            return options_.help ? kExitOk : kExitUsage;
        }
        if (options_.help) {
            // tacto COMMAND --help, and tacto call OPERATION --help for the operation.
            if (args[0] == "call" && args.size() > 1) return Help(args[1]);
            const Command* known = FindCommand(args[0]);
            if (!known) {
                PrintUsage(stdout);
                return kExitOk;
            }
            std::printf("usage: tacto %s\n  %s\n\n%s", known->usage, known->description,
                        kOptionsText);
            return kExitOk;
        }
        const std::string& command = args[0];
        std::vector<std::string> rest(args.begin() + 1, args.end());
        if (command == "call") return Call(rest);
        if (command == "help")
            return rest.size() == 1 ? Help(rest[0]) : UsageError("help OPERATION");
        if (command == "operations")
            return rest.empty() ? ListOperations() : UsageError("operations");
        if (command == "get") return rest.size() == 1 ? Get(rest[0]) : UsageError("get NAME|ID");
        if (command == "set")
            return rest.size() == 2 ? Set(rest[0], rest[1]) : UsageError("set NAME|ID VALUE");
        if (command == "settings") return rest.empty() ? ListSettings() : UsageError("settings");
        if (command == "info") return rest.empty() ? Info() : UsageError("info");
        if (command == "replay") return rest.empty() ? Replay() : UsageError("replay");
        if (command == "session") return rest.empty() ? Session() : UsageError("session");
        std::fprintf(stderr, "tacto: unknown command '%s'\n\n", command.c_str());
        PrintUsage(stderr);
        return kExitUsage;
    }

private:
    int UsageError(const char* usage) {
        std::fprintf(stderr, "usage: tacto %s\n", usage);
        return kExitUsage;
    }

    const Operation* LookUp(const std::string& name) {
        const Operation* operation = FindOperation(name);
        if (!operation) {
            std::string hint;
            for (const auto& close : ClosestNames(name, 3))
                hint += (hint.empty() ? "" : ", ") + close;
            std::fprintf(stderr, "tacto: unknown operation '%s'; the closest are %s\n",
                         name.c_str(), hint.c_str());
        }
        return operation;
    }

    // Calls an operation by export name and reports what it did.
    int Call(const std::vector<std::string>& args) {
        if (args.empty()) return UsageError("call OPERATION [ARGS...]");
        const Operation* operation = LookUp(args[0]);
        if (!operation) return kExitUsage;
        std::string export_name = args[0] == operation->name ? ExportNames(*operation)[0] : args[0];
        tacto_tool::Call call;
        std::string error;
        if (!PrepareCall(*operation, export_name, {args.begin() + 1, args.end()}, &call, &error)) {
            std::fprintf(stderr, "tacto: %s\n", error.c_str());
            return kExitUsage;
        }
        void* function = backend_.Resolve(export_name);
        if (!function) {
            std::fprintf(stderr, "tacto: %s is not exported by %s\n", export_name.c_str(),
                         backend_.Description().c_str());
            return kExitFailed;
        }
        backend_.TakeTrace();
        Outcome outcome = Invoke(function, call);
        std::vector<TraceEntry> trace = backend_.TakeTrace();

        out_.BeginCall(call, outcome);
        if (options_.trace) out_.Trace(trace, backend_.CanTrace());
        out_.Buffers(call);
        out_.EndCall();

        if (!ReportsStatus(*operation)) return kExitOk;
        if (outcome.result == TACTO_STATUS_SUCCESS) return kExitOk;
        if (outcome.result == TACTO_STATUS_FAILURE) ExplainFailure(outcome.last_error);
        return kExitFailed;
    }

    void ExplainFailure(DWORD error) {
        if (options_.json) return;
        if (error == ERROR_FILE_NOT_FOUND) {
            std::fprintf(stderr,
                         "tacto: the Kovo filter driver is not loaded: %s cannot be opened "
                         "(error %lu)\n",
                         DevicePath().c_str(), static_cast<unsigned long>(error));
        } else {
            std::fprintf(stderr, "tacto: the driver refused the request (error %lu)\n",
                         static_cast<unsigned long>(error));
        }
    }

    int Help(const std::string& name) {
        const Operation* operation = LookUp(name);
        if (!operation) return kExitUsage;
        out_.OperationHelp(*operation);
        return kExitOk;
    }

    int ListOperations() {
        out_.OperationList(Operations());
        return kExitOk;
    }

    int Get(const std::string& name) {
        const Setting* setting = FindSetting(name);
        if (!setting) return UnknownSetting(name);
        backend_.TakeTrace();
        DWORD value = IOCTL_ReadRegDw(setting->id, 0);
        out_.Setting(setting->id, setting->name, value, SettingPlace(setting->id));
        TraceRequests();
        return kExitOk;
    }

    int Set(const std::string& name, const std::string& text) {
        const Setting* setting = FindSetting(name);
        if (!setting) return UnknownSetting(name);
        DWORD value = 0;
        if (!ParseNumber(text, &value)) {
            std::fprintf(stderr, "tacto: '%s' is not a 32-bit number\n", text.c_str());
            return kExitUsage;
        }
        backend_.TakeTrace();
        DWORD written = IOCTL_WriteRegDw(setting->id, value);
        out_.Written(setting->id, setting->name, value, written != 0);
        TraceRequests();
        return written ? kExitOk : kExitFailed;
    }

    // The requests of a settings command, in text form only: JSON output stays one object.
    void TraceRequests() {
        if (options_.trace && !options_.json) out_.Trace(backend_.TakeTrace(), backend_.CanTrace());
    }

    int UnknownSetting(const std::string& name) {
        std::fprintf(stderr, "tacto: unknown setting '%s' (ids %lu to %lu; see tacto settings)\n",
                     name.c_str(), kFirstSettingId, kLastSettingId);
        return kExitUsage;
    }

    int ListSettings() {
        std::vector<SettingRow> rows;
        for (const auto& setting : Settings()) {
            rows.push_back({setting.id, setting.name, IOCTL_ReadRegDw(setting.id, 0),
                            SettingPlace(setting.id)});
        }
        out_.SettingList(rows);
        return kExitOk;
    }

    // The commands of standard input in turn; the exit status of the last one that failed.
    int Session() {
        int status = kExitOk;
        char line[4096];
        while (std::fgets(line, sizeof line, stdin)) {
            std::string text = line;
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
            if (text.empty()) continue;
            if (text[0] == '#') {
                if (!options_.json) std::printf("%s\n", text.c_str());
                continue;
            }
            std::vector<std::string> args;
            size_t start = text.find_first_not_of(' ');
            while (start != std::string::npos) {
                size_t end = text.find(' ', start);
                args.push_back(text.substr(start, end - start));
                start = end == std::string::npos ? end : text.find_first_not_of(' ', end);
            }
            if (!options_.json) std::printf("$ tacto %s\n", text.c_str());
            std::fflush(stdout);
            const int result = args.empty() || args[0] == "session" ? kExitUsage : Run(args);
            std::fflush(stdout);
            if (result != kExitOk) status = result;
        }
        return status;
    }

    int Info();
    int Replay();
    std::string DevicePath();
    std::string SettingPlace(DWORD id);

    Options options_;
    Backend& backend_;
    Output out_;
};

// ---------------------------------------------------------------------------------------------
// info and replay

DWORD ReadMachineConfig(const char* name) {
    // The library reads these two values when a process loads it; so does the tool.
    HKEY key;
    DWORD value = 0;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kPadrixKeyPath, 0, KEY_READ, &key) == ERROR_SUCCESS) {
        QueryDwordValue(key, name, &value);
        RegCloseKey(key);
    }
    return value;
}

std::string Words(const std::vector<BYTE>& bytes, size_t first, const char* separator) {
    std::string text;
    for (size_t i = first; i + 4 <= bytes.size(); i += 4) {
        DWORD word = DWORD(bytes[i]) | DWORD(bytes[i + 1]) << 8 | DWORD(bytes[i + 2]) << 16 |
                     DWORD(bytes[i + 3]) << 24;
        text += (text.empty() ? "" : separator) + std::to_string(word);
    }
    return text;
}

std::string Tool::DevicePath() {
    return FilterDevicePathFor(ReadMachineConfig("KovoDeviceIFSupport"));
}

std::string Tool::SettingPlace(DWORD id) {
    return SettingKeyIndexFor(id, SettingStoreModeFor(ReadMachineConfig("EnableMultiUser"))) ==
                   kUserKey
               ? "per-user key HKCU\\SOFTWARE\\Kovo\\Padrix"
               : "mouse class key, through the driver";
}

int Tool::Info() {
    std::vector<InfoItem> items;
    backend_.TakeTrace();
    bool any = false;
    // One query into a reply buffer of its size: the reply as text, or why there is none.
    auto query = [&](const char* label, size_t size, auto request,
                     std::string (*format)(const std::vector<BYTE>&)) {
        std::vector<BYTE> reply(size);
        const DWORD result = request(reply.data(), DWORD(size));
        const DWORD error = GetLastError();
        if (result == TACTO_STATUS_SUCCESS) {
            any = true;
            items.push_back({label, format(reply), reply});
        } else {
            items.push_back({label,
                             "not available (" + ResultMeaning(result) + ", error " +
                                 std::to_string(error) + ")",
                             {}});
        }
    };
    auto words = [](const std::vector<BYTE>& b) { return Words(b, 0, " "); };
    auto dotted = [](const std::vector<BYTE>& b) { return Words(b, 0, "."); };
    auto identity = [](const std::vector<BYTE>& b) {
        std::string name(reinterpret_cast<const char*>(b.data()), 8);
        return name.substr(0, name.find('\0')) + " " + Words(b, 8, " ");
    };
    // The capability fields after the block's size word.
    auto capabilities = [](const std::vector<BYTE>& b) {
        return Words(std::vector<BYTE>(b.begin(), b.begin() + 36), 4, " ");
    };

    query(
        "driver version", 16, [](BYTE* r, DWORD n) { return IOCTL_GetVersion(0, r, n); }, dotted);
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
        words);
    query(
        "device status", 16, [](BYTE* r, DWORD n) { return IOCTL_GetDeviceStatus(0, r, n); },
        words);
    query(
        "touchpad status", 4,
        [](BYTE* r, DWORD) { return IOCTL_GetTouchPadStatus(0, reinterpret_cast<LPDWORD>(r)); },
        words);
    query(
        "driver settings", 16, [](BYTE* r, DWORD n) { return IOCTL_GetDrvSettings(0, r, n); },
        words);

    const WORD mode = SettingStoreModeFor(ReadMachineConfig("EnableMultiUser"));
    items.push_back({"store mode", std::to_string(mode) + (mode == 3 ? " (multi-user)" : ""), {}});
    items.push_back({"device path", DevicePath(), {}});
    items.push_back({"library", backend_.Description(), {}});
    out_.Info(items, backend_.TakeTrace(), options_.trace, backend_.CanTrace());
    if (!any) {
        ExplainFailure(ERROR_FILE_NOT_FOUND);
        return kExitFailed;
    }
    return kExitOk;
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
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (args.empty() && arg == "--trace") {
            options.trace = true;
        } else if (args.empty() && arg == "--json") {
            options.json = true;
        } else if (args.empty() && arg == "--no-driver") {
            options.no_driver = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else {
            args.push_back(arg);
        }
    }
    auto backend = tacto_tool::MakeBackend();
    if (options.no_driver && !backend->RemoveDriver()) {
        std::fprintf(stderr, "tacto: --no-driver works only against the simulated driver\n");
        return 2;
    }
    tacto_tool::Tool tool(options, *backend);
    return tool.Run(args);
}

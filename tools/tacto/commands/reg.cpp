// tacto reg add KEY [/v NAME /t REG_DWORD /d VALUE]: on the host, what Windows' reg add does, for
// the simulated machine's registry.
#include <cstdio>

#include "command.h"
#include "invoke.h"
#include "names.h"
#include "output.h"

namespace tacto_tool {

// Parses the words after reg and hands root, path, value name and number to AddRegistry, then
// reports what was added. The key is checked first, then each switch, then how the switches fit
// together, so a usage error leaves the registry untouched. An empty name means a key without a
// value, both in the call and in the output.
int RegCommand(Context& context, const Arguments& args) {
    const Command& command = *FindCommand("reg");
    if (args.empty() || args[0] != "add")
        return context.UsageError("reg: only reg add is known here", command.usage);
    if (args.size() < 2) return WrongArguments(context, command, args);
    const std::string& key = args[1];
    HKEY root = nullptr;
    std::string path;
    // Each prefix includes its backslash, so a bare HKCU is not accepted. For HKCU\Software\X the
    // root is HKEY_CURRENT_USER and the path Software\X.
    for (const auto& [prefix, handle] :
         {std::make_pair("HKCU\\", HKEY_CURRENT_USER),
          std::make_pair("HKEY_CURRENT_USER\\", HKEY_CURRENT_USER),
          std::make_pair("HKLM\\", HKEY_LOCAL_MACHINE),
          std::make_pair("HKEY_LOCAL_MACHINE\\", HKEY_LOCAL_MACHINE)}) {
        const std::string start = prefix;
        // The strict comparison keeps path from being empty: "HKCU\" has 5 characters, no more
        // than its prefix, and leaves root null.
        if (key.size() > start.size() && SameName(key.substr(0, start.size()), start)) {
            root = handle;
            path = key.substr(start.size());
        }
    }
    if (!root) {
        return context.UsageError("reg: " + Quoted(key) + " is not a key under HKCU or HKLM",
                                  command.usage);
    }
    // The switches of reg add that a REG_DWORD takes, /f (no question is asked here) among them.
    std::string name, type, data;
    bool has_data = false;
    for (size_t i = 2; i < args.size(); ++i) {
        const std::string& word = args[i];
        // Points at the string that this switch fills, so one assignment below serves all three; a
        // repeated switch overwrites the earlier value.
        std::string* value = SameName(word, "/v")   ? &name
                             : SameName(word, "/t") ? &type
                             : SameName(word, "/d") ? &data
                                                    : nullptr;
        // Must come before the null check: /f has no string to fill and would be refused as
        // unknown.
        if (SameName(word, "/f")) continue;
        if (!value) return context.UsageError("reg: unknown switch " + Quoted(word), command.usage);
        // Keeps args[++i] in range when a switch is the last word.
        if (i + 1 == args.size())
            return context.UsageError("reg: " + word + " takes a value", command.usage);
        *value = args[++i];
        // Remembers that /d was given even if its value is empty, which data alone could not show.
        has_data = has_data || value == &data;
    }
    DWORD number = 0;
    // Any of the three switches asks for a value and so needs a name; with none of them, number
    // stays 0 and only the key is added.
    if (!name.empty() || has_data || !type.empty()) {
        if (name.empty())
            return context.UsageError("reg: /d and /t go with /v NAME", command.usage);
        if (!type.empty() && !SameName(type, "REG_DWORD"))
            return context.UsageError("reg: only REG_DWORD values are made here", command.usage);
        if (!ParseNumber(data, &number))
            return context.UsageError("reg: /d takes a 32-bit number", command.usage);
    }
    if (!context.backend.AddRegistry(root, path, name, number)) {
        return context.Failure(
            "reg add works only on the host's simulated machine; on Windows use the system's "
            "reg add");
    }
    if (context.options.json) {
        PrintJson({{"key", key},
                   {"value", name.empty() ? Json(nullptr) : Json(name)},
                   {"data", name.empty() ? Json(nullptr) : Json(number)}});
    } else if (name.empty()) {
        std::printf("added the key %s to the simulated machine's registry\n", key.c_str());
    } else {
        std::printf("added %s = %lu (REG_DWORD) under %s of the simulated machine's registry\n",
                    name.c_str(), static_cast<unsigned long>(number), key.c_str());
    }
    return kExitOk;
}

}  // namespace tacto_tool

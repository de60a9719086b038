// tacto get NAME|ID: one setting's value, and whether it is stored.
#include <cstdio>

#include "command.h"
#include "meaning.h"
#include "output.h"

namespace tacto_tool {

// Resolves one name or id to a setting, reads it once and prints that row as text or JSON; the
// row's error text decides the exit status.
int GetCommand(Context& context, const Arguments& args) {
    const Command& command = *FindCommand("get");
    if (args.size() != 1) return WrongArguments(context, command, args);
    const Setting* setting = LookUpSetting(context, args[0], command.usage);
    if (!setting) return kExitUsage;
    // Discards requests recorded before this point, so that Requests() after the read returns
    // those of this read alone.
    context.backend.TakeTrace();
    const SettingRow row = ReadSetting(*setting);
    const std::vector<TraceEntry>* requests = context.Requests();
    if (context.options.json) {
        Json object = JsonSetting(row);
        AddRequests(&object, requests, context.backend.CanTrace());
        PrintJson(object);
    } else {
        // A failed read prints no number, so that a default can't be taken for the setting's
        // value.
        if (!row.read) {
            std::printf("%lu %s: not read, %s\n", static_cast<unsigned long>(row.id), row.name,
                        PlaceText(row.user_key).c_str());
        } else {
            std::printf("%lu %s = %lu (%s)%s, %s\n", static_cast<unsigned long>(row.id), row.name,
                        static_cast<unsigned long>(row.value), Hex(row.value).c_str(),
                        row.stored ? "" : ": not stored, the default is shown",
                        PlaceText(row.user_key).c_str());
        }
        PrintRequests(requests, context.backend.CanTrace());
    }
    if (row.error.empty()) return kExitOk;
    // The row has been printed by now, so Tell adds the reason on standard error without a second
    // JSON object.
    context.Tell(row.error);
    return kExitFailed;
}

}  // namespace tacto_tool

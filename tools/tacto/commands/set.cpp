// tacto set NAME|ID VALUE: one setting written, with the reason when it is not.
#include <cstdio>

#include "command.h"
#include "invoke.h"
#include "output.h"

namespace tacto_tool {

int SetCommand(Context& context, const Arguments& args) {
    const Command& command = *FindCommand("set");
    if (args.size() != 2) return WrongArguments(context, command, args);
    const Setting* setting = LookUpSetting(context, args[0], command.usage);
    if (!setting) return kExitUsage;
    DWORD value = 0;
    if (!ParseNumber(args[1], &value))
        return context.UsageError(NumberProblem(args[1]), command.usage);
    context.backend.TakeTrace();
    std::string problem;
    const bool written = WriteSetting(*setting, value, &problem);
    const std::vector<TraceEntry>* requests = context.Requests();
    if (context.options.json) {
        Json object = {{"id", setting->id},
                       {"name", setting->name},
                       {"value", value},
                       {"written", written},
                       {"error", written ? Json(nullptr) : Json(problem)}};
        AddRequests(&object, requests, context.backend.CanTrace());
        PrintJson(object);
    } else {
        std::printf("%lu %s = %lu: %s\n", static_cast<unsigned long>(setting->id), setting->name,
                    static_cast<unsigned long>(value), written ? "written" : "not written");
        PrintRequests(requests, context.backend.CanTrace());
    }
    if (written) return kExitOk;
    context.Tell(std::string(setting->name) + " is not written: " + problem);
    return kExitFailed;
}

}  // namespace tacto_tool

// tacto help [COMMAND|OPERATION]: the commands and options, one command, or one operation as
// `call` takes it (the buffers that the operation fills are supplied by tacto).
#include <cstdio>
#include <cstring>

#include "command.h"
#include "core/driver_channel.h"
#include "device.h"
#include "invoke.h"
#include "meaning.h"
#include "names.h"
#include "output.h"

namespace tacto_tool {
namespace {

const char kArgumentsText[] =
    "Options stand anywhere on the line; -- ends them. Each command has its own too\n"
    "(tacto help COMMAND).\n"
    "\n"
    "arguments of call: numbers in decimal (leading zeros too) or 0x-hex; buffers as hex bytes\n"
    "(\"01 02\" or 0102), @file (at most the bytes the argument takes), - (zeros; a block with\n"
    "a size field gets its expected size) or null (a null pointer). Exit status: 0 done, 1 the\n"
    "request failed or was refused, 2 usage error.\n";

void PrintUsage() {
    std::printf("usage: %s\n\ncommands:\n", kUsageLine);
    for (const auto& command : Commands()) {
        // A usage longer than its column has the description on a line of its own.
        if (std::strlen(command.usage) > 26)
            std::printf("  %s\n  %-26s %s\n", command.usage, "", command.description);
        else
            std::printf("  %-26s %s\n", command.usage, command.description);
    }
    std::printf("\noptions (anywhere on the line):\n");
    for (const auto& option : ToolOptions()) std::printf("  %-12s %s\n", option.name, option.help);
    std::printf("\n%s", kArgumentsText);
}

Json JsonUsage() {
    Json commands = Json::array();
    for (const auto& command : Commands()) {
        commands.push_back({{"name", command.name},
                            {"usage", "tacto " + std::string(command.usage)},
                            {"description", command.description}});
    }
    Json options = Json::array();
    for (const auto& option : ToolOptions()) {
        std::string text = option.help;
        for (size_t at; (at = text.find("\n               ")) != std::string::npos;)
            text.replace(at, 16, " ");
        options.push_back({{"name", option.name}, {"description", text}});
    }
    return {{"usage", std::string(kUsageLine)}, {"commands", commands}, {"options", options}};
}

void CommandHelp(const Context& context, const Command& command) {
    if (context.options.json) {
        Json options = Json::array();
        for (const auto& option : command.options) {
            options.push_back({{"name", option.name},
                               {"value", option.value ? Json(option.value) : Json(nullptr)}});
        }
        PrintJson({{"usage", "tacto " + std::string(command.usage)},
                   {"description", command.description},
                   {"details", command.details},
                   {"options", options}});
        return;
    }
    // Non-empty details already end in a newline, so the extra one makes a blank line before the
    // closing sentence. Empty details add nothing.
    std::printf("usage: tacto %s\n  %s\n\n%s%s%s", command.usage, command.description,
                command.details, command.details[0] ? "\n" : "",
                "Options stand anywhere on the line: tacto help lists them.\n");
}

void OperationHelp(const Context& context, const Operation& operation) {
    const std::vector<std::string> exports = ExportNames(operation);
    if (context.options.json) {
        Json arguments = Json::array();
        for (const auto& param : operation.params) {
            arguments.push_back({{"name", param.name},
                                 {"kind", ArgKindText(param)},
                                 {"supplied", !TakesArgument(param)}});
        }
        PrintJson(
            {{"operation", operation.name},
             {"exports", exports},
             {"family", operation.family},
             {"function", operation.function},
             {"code", KovoControlCode(operation.function)},
             {"arguments", arguments},
             {"usage", "tacto call " + exports[0] + " " + Usage(operation)},
             {"input", InputText(operation)},
             {"output", OutputText(operation)},
             {"result", ResultText(operation)},
             {"behaviour", BehaviourText(operation)},
             {"warning_box", operation.result.box == Box::None ? Json(nullptr)
                                                               : Json(operation.result.box_code)}});
        return;
    }
    std::string names;
    for (const auto& name : exports) names += (names.empty() ? "" : ", ") + name;
    std::printf("%s (%s)\n  exported as  %s\n  function     %s\n", operation.name, operation.family,
                names.c_str(), FunctionText(operation).c_str());
    // The arguments that call takes, in their order; then the buffers that tacto supplies.
    bool any = false;
    for (const auto& param : operation.params) {
        if (!TakesArgument(param)) continue;
        std::printf("  %-12s %-16s %s\n", any ? "" : "arguments", param.name,
                    ArgKindText(param).c_str());
        any = true;
    }
    if (!any) std::printf("  arguments    none\n");
    bool supplied = false;
    for (const auto& param : operation.params) {
        if (TakesArgument(param)) continue;
        std::printf("  %-12s %-16s %s, supplied by tacto\n", supplied ? "" : "supplied", param.name,
                    ArgKindText(param).c_str());
        supplied = true;
    }
    std::printf("  input        %s\n  output       %s\n  result       %s\n",
                InputText(operation).c_str(), OutputText(operation).c_str(),
                ResultText(operation).c_str());
    const std::string about = AboutText(operation);
    if (!about.empty()) std::printf("  note         %s\n", about.c_str());
    if (operation.result.box != Box::None) {
        std::printf(
            "  warning box  can show, with the code %d; tacto closes it and reports it when not "
            "interactive\n",
            operation.result.box_code);
    }
    std::printf("  usage        tacto call %s %s\n", exports[0].c_str(), Usage(operation).c_str());
}

// A setting's row of the settings table: its id, its place in each store mode and on this
// machine, and how the library reaches it there.
void SettingHelp(const Context& context, const Setting& setting) {
    const SettingPlace* place = nullptr;
    for (const auto& candidate : SettingPlaces()) {
        if (candidate.id == setting.id) place = &candidate;
    }
    const std::string name = setting.name;
    const std::string usage = "tacto get " + name + ", tacto set " + name + " VALUE";
    const bool here = UnderUserKey(setting.id);
    if (context.options.json) {
        PrintJson({{"setting", setting.name},
                   {"id", setting.id},
                   {"constant", "TACTO_SETTING_" + name},
                   {"places",
                    {{"2", PlaceToken(place && place->user_key_mode2)},
                     {"3", PlaceToken(place && place->user_key_mode3)}}},
                   {"store_mode", StoreMode()},
                   {"place", PlaceToken(here)},
                   {"reached", ReachedText(here)},
                   {"usage", usage}});
        return;
    }
    std::printf("%s (setting %lu, TACTO_SETTING_%s)\n", setting.name,
                static_cast<unsigned long>(setting.id), setting.name);
    const auto row = [](const char* label, const std::string& text) {
        std::printf("  %-13s %s\n", label, text.c_str());
    };
    row("store mode 2", PlaceText(place && place->user_key_mode2));
    row("store mode 3", PlaceText(place && place->user_key_mode3));
    row("here", "store mode " + std::to_string(StoreMode()) + ": " + PlaceText(here));
    row("reached", ReachedText(here));
    row("usage", usage);
}

}  // namespace

int HelpCommand(Context& context, const Arguments& args) {
    const Command& help = *FindCommand("help");
    if (args.empty()) {
        if (context.options.json) {
            PrintJson(JsonUsage());
        } else {
            PrintUsage();
        }
        return kExitOk;
    }
    // tacto help call OPERATION reads as tacto help OPERATION.
    if (args.size() > 2 || (args.size() == 2 && args[0] != "call"))
        return WrongArguments(context, help, args);
    const std::string& topic = args.back();
    if (args.size() == 2) {
        const Operation* operation = LookUpOperation(context, topic, help.usage, nullptr);
        if (!operation) return kExitUsage;
        OperationHelp(context, *operation);
        return kExitOk;
    }
    if (const Command* command = FindCommand(topic)) {
        CommandHelp(context, *command);
    } else if (const Operation* operation = FindOperation(topic)) {
        OperationHelp(context, *operation);
    } else if (const Setting* setting = FindSetting(topic)) {
        SettingHelp(context, *setting);
    } else {
        std::vector<std::string> names;
        for (const auto& row : Commands()) names.push_back(row.name);
        for (const auto& name : OperationNames()) names.push_back(name);
        for (const auto& name : SettingNames()) names.push_back(name);
        return context.UsageError(Quoted(topic) +
                                      " is neither a command, an operation nor a setting" +
                                      Suggestion(topic, names,
                                                 "tacto help lists the commands, tacto operations "
                                                 "the operations and tacto settings the settings"),
                                  help.usage);
    }
    return kExitOk;
}

}  // namespace tacto_tool

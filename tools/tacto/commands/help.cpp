// tacto help [COMMAND|OPERATION]: the commands and options, one command, or one operation as
// `call` takes it (the buffers that the operation fills are supplied by tacto).
#include <cstdio>
#include <cstring>

#include "command.h"
#include "core/driver_channel.h"
#include "invoke.h"
#include "meaning.h"
#include "output.h"

namespace tacto_tool {
namespace {

struct OptionHelp {
    const char* name;
    const char* text;
};

const OptionHelp kOptionsHelp[] = {
    {"--trace",
     "print every request the library sends: function, control code, input\n"
     "               bytes, output length and outcome"},
    {"--json", "print the results as JSON, for scripts"},
    {"--no-driver", "on the host: run as if the filter driver were not loaded"},
    {"--unattended",
     "answer the library's warning box with OK and report it, as when standard\n"
     "               input or output is not a terminal, or with --json"},
    {"--version", "the tool's version, and the library it runs with its version"},
    {"--reset",
     "on the host: start from a fresh simulated machine, not the one that the\n"
     "               state file keeps between runs"},
};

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
    for (const auto& option : kOptionsHelp) std::printf("  %-12s %s\n", option.name, option.text);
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
    for (const auto& option : kOptionsHelp) {
        std::string text = option.text;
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
    if (args.size() == 1) {
        if (const Command* command = FindCommand(topic)) {
            CommandHelp(context, *command);
            return kExitOk;
        }
    }
    const Operation* operation = LookUpOperation(context, topic, help.usage, nullptr);
    if (!operation) return kExitUsage;
    OperationHelp(context, *operation);
    return kExitOk;
}

}  // namespace tacto_tool

// tacto operations: every operation by family, with the arguments that call takes.
#include <cstdio>

#include "catalogue.h"
#include "command.h"
#include "invoke.h"
#include "output.h"

namespace tacto_tool {

int OperationsCommand(Context& context, const Arguments& args) {
    if (!args.empty()) return WrongArguments(context, *FindCommand("operations"), args);
    const std::vector<Operation>& operations = Operations();
    if (context.options.json) {
        Json list = Json::array();
        for (const auto& operation : operations) {
            list.push_back({{"operation", operation.name},
                            {"family", operation.family},
                            {"function", operation.function},
                            {"usage", Usage(operation)},
                            {"warning_box", operation.result.box != Box::None}});
        }
        PrintJson(list);
        return kExitOk;
    }
    for (const auto& operation : operations) {
        if (operation.starts_family)
            std::printf("%s%s\n", &operation == &operations.front() ? "" : "\n", operation.family);
        const std::string function = SendsRequest(operation) ? Hex(operation.function, 3) : "none ";
        std::printf("  %-30s %s  %s%s\n", operation.name, function.c_str(),
                    Usage(operation).c_str(), operation.result.box == Box::None ? "" : "  [box]");
    }
    return kExitOk;
}

}  // namespace tacto_tool

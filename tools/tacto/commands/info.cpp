// tacto info: the identity and status queries, each number named.
#include "info.h"

#include <cstdio>

#include "command.h"
#include "output.h"

namespace tacto_tool {
namespace {

// Turns one report into text lines or a single JSON object, and its problem text into the exit
// status. InfoCommand fills the report once through ReadInfo and then picks one of the two
// printers. The report goes out before the problem is told, so the items that were read still
// appear when the command ends with kExitFailed.
void PrintText(const InfoReport& report) {
    for (const auto& item : report.items)
        std::printf("%-18s %s\n", item.label.c_str(), InfoItemText(item).c_str());
}

Json JsonReport(const InfoReport& report) {
    Json object = Json::object();
    for (const auto& item : report.items) {
        // A failed item holds an "error" member in place of its fields, so a reader of the JSON
        // must look for that first.
        if (!item.error.empty()) {
            object[item.label] = {{"error", item.error}};
            continue;
        }
        Json fields = Json::object();
        for (const auto& field : item.fields) {
            // A field's words as a number or an array; a field with text only as text.
            fields[field.name] = field.words.size() == 1 ? Json(field.words[0])
                                 : !field.words.empty()  ? Json(field.words)
                                                         : Json(field.text);
        }
        object[item.label] = fields;
    }
    return object;
}

}  // namespace

int InfoCommand(Context& context, const Arguments& args) {
    if (!args.empty()) return WrongArguments(context, *FindCommand("info"), args);
    // Called before ReadInfo with its result dropped, while the requests are fetched only after
    // it; keep this order.
    context.backend.TakeTrace();
    const InfoReport report = ReadInfo(context.backend.Description());
    const std::vector<TraceEntry>* requests = context.Requests();
    if (context.options.json) {
        Json object = JsonReport(report);
        AddRequests(&object, requests, context.backend.CanTrace());
        // Present in every report, null when there is no problem, at the same level as the item
        // labels.
        object["error"] = report.problem.empty() ? Json(nullptr) : Json(report.problem);
        PrintJson(object);
    } else {
        PrintText(report);
        if (requests) {
            std::printf("\n");
            PrintRequests(requests, context.backend.CanTrace());
        }
    }
    if (report.problem.empty()) return kExitOk;
    context.Tell(report.problem);
    return kExitFailed;
}

}  // namespace tacto_tool

// tacto info: the identity and status queries, each number named.
#include "info.h"

#include <cstdio>

#include "command.h"
#include "output.h"

namespace tacto_tool {
namespace {

// Each item, with the requests of its query under it where --trace asks for them.
void PrintText(const InfoReport& report, bool trace, bool available) {
    for (const auto& item : report.items) {
        std::printf("%-18s %s\n", item.label.c_str(), InfoItemText(item).c_str());
        if (trace && item.queried) PrintRequests(&item.requests, available);
    }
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
    context.backend.TakeTrace();
    const InfoReport report = ReadInfo(context.backend.Description(), &context.backend);
    const bool available = context.backend.CanTrace();
    if (context.options.json) {
        Json object = JsonReport(report);
        std::vector<TraceEntry> requests;
        for (const auto& item : report.items)
            requests.insert(requests.end(), item.requests.begin(), item.requests.end());
        AddRequests(&object, context.options.trace ? &requests : nullptr, available);
        object["error"] = report.problem.empty() ? Json(nullptr) : Json(report.problem);
        PrintJson(object);
    } else {
        PrintText(report, context.options.trace, available);
    }
    if (report.problem.empty()) return kExitOk;
    context.Tell(report.problem);
    return kExitFailed;
}

}  // namespace tacto_tool

// tacto info: the identity and status queries, each number named.
#include "info.h"

#include <cstdio>

#include "command.h"
#include "output.h"

namespace tacto_tool {
namespace {

// Trailing zero words of a field that are named one by one; more are summed up.
constexpr size_t kZeroWordsShown = 4;

// A field's words, each named: by the field where it holds one number, else by its place in
// the reply ("word 2: 65536"), a long run of trailing zeros summed up ("words 9 to 21: 0").
std::string WordsText(const InfoField& field) {
    if (!field.by_place) {
        std::string text;
        for (DWORD word : field.words) text += (text.empty() ? "" : " ") + std::to_string(word);
        return text;
    }
    size_t shown = field.words.size();
    while (shown > 1 && field.words[shown - 1] == 0) --shown;
    if (field.words.size() - shown <= kZeroWordsShown) shown = field.words.size();
    std::string text;
    for (size_t w = 0; w < shown; ++w) {
        text += (w ? ", " : "") + std::string("word ") + std::to_string(field.first_word + w) +
                ": " + std::to_string(field.words[w]);
    }
    if (shown < field.words.size()) {
        text += ", words " + std::to_string(field.first_word + shown) + " to " +
                std::to_string(field.first_word + field.words.size() - 1) + ": 0";
    }
    return text;
}

void PrintText(const InfoReport& report) {
    for (const auto& item : report.items) {
        std::string text = item.error;
        for (const auto& field : item.fields) {
            const std::string value = field.text.empty() ? WordsText(field) : field.text;
            // A reply of one field is named by its label; the fields of others by their names.
            const bool labelled = item.fields.size() > 1 && !field.by_place;
            text += (text.empty() ? "" : ", ") + (labelled ? field.name + " " : "") + value;
        }
        std::printf("%-18s %s\n", item.label.c_str(), text.c_str());
    }
}

Json JsonReport(const InfoReport& report) {
    Json object = Json::object();
    for (const auto& item : report.items) {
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
    const InfoReport report = ReadInfo(context.backend.Description());
    const std::vector<TraceEntry>* requests = context.Requests();
    if (context.options.json) {
        Json object = JsonReport(report);
        AddRequests(&object, requests, context.backend.CanTrace());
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

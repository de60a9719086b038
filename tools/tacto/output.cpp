#include "output.h"

#include <cctype>
#include <cstdio>

#include "core/driver_channel.h"
#include "json.h"

namespace tacto_tool {

namespace {

template <class T>
std::string JsonNumbers(const std::vector<T>& values) {
    std::string out = "[";
    for (size_t i = 0; i < values.size(); ++i)
        out += (i ? ", " : "") + std::to_string(static_cast<unsigned long>(values[i]));
    return out + "]";
}

std::string JsonTrace(const std::vector<TraceEntry>& trace) {
    std::string out = "[";
    for (size_t i = 0; i < trace.size(); ++i) {
        const TraceEntry& t = trace[i];
        out += (i ? ", " : "") + std::string("{\"function\": ") +
               std::to_string((t.code >> 2) & 0xFFF) + ", \"code\": " + std::to_string(t.code) +
               ", \"input\": " + JsonNumbers(t.input) +
               ", \"output_size\": " + std::to_string(t.output_size) +
               ", \"succeeded\": " + (t.succeeded ? "true" : "false") +
               ", \"error\": " + std::to_string(t.error) + "}";
    }
    return out + "]";
}

void PrintTraceText(const std::vector<TraceEntry>& trace);

// Sixteen bytes a row, in hex and as text (a dot for a byte that is not printable ASCII).
void PrintDump(const std::vector<BYTE>& bytes) {
    for (size_t row = 0; row < bytes.size(); row += 16) {
        std::string text;
        std::printf("    %04zx ", row);
        for (size_t i = row; i < row + 16; ++i) {
            if (i < bytes.size()) {
                std::printf(" %02x", bytes[i]);
                text += bytes[i] >= 0x20 && bytes[i] < 0x7F ? char(bytes[i]) : '.';
            } else {
                std::printf("   ");
            }
        }
        std::printf("  %s\n", text.c_str());
    }
}

// The requests of a command in its JSON object, where --trace asks for them.
void JsonRequests(const std::vector<TraceEntry>* requests, bool available) {
    if (requests)
        std::printf(", \"requests\": %s", available ? JsonTrace(*requests).c_str() : "null");
}

void PrintRequests(const std::vector<TraceEntry>* requests, bool available) {
    if (!requests) return;
    if (!available) {
        std::printf("  (requests cannot be traced against the real driver)\n");
        return;
    }
    if (requests->empty()) std::printf("  no request reached the driver\n");
    PrintTraceText(*requests);
}

std::string JsonProblem(const std::string& problem) {
    return problem.empty() ? "null" : JsonString(problem);
}

// Trailing zero words of an info field that are printed one by one; more are summed up.
constexpr size_t kZeroWordsShown = 4;

std::string PlaceText(bool user_key) {
    return user_key ? "per-user key HKCU\\SOFTWARE\\Kovo\\Padrix"
                    : "mouse class key, through the driver";
}

void PrintTraceText(const std::vector<TraceEntry>& trace) {
    for (const auto& t : trace) {
        const std::string input = t.input.empty() ? "no input"
                                                  : "input " + std::to_string(t.input.size()) +
                                                        " bytes: " + HexBytes(t.input, 64);
        std::printf("  request  function 0x%03lX  code %s  %s  output %lu bytes  %s\n",
                    static_cast<unsigned long>((t.code >> 2) & 0xFFF), Hex(t.code).c_str(),
                    input.c_str(), static_cast<unsigned long>(t.output_size),
                    t.succeeded ? "-> done" : ("-> error " + std::to_string(t.error)).c_str());
    }
}

std::string JsonSetting(const SettingRow& row) {
    return "{\"id\": " + std::to_string(row.id) + ", \"name\": " + JsonString(row.name) +
           ", \"value\": " + (row.read ? std::to_string(row.value) : std::string("null")) +
           ", \"stored\": " + (row.stored ? "true" : "false") + ", \"place\": \"" +
           PlaceToken(row.user_key) + "\", \"error\": " + JsonProblem(row.error) + "}";
}

}  // namespace

std::string HexBytes(const std::vector<BYTE>& bytes, size_t limit) {
    std::string text;
    size_t count = limit && bytes.size() > limit ? limit : bytes.size();
    for (size_t i = 0; i < count; ++i) {
        char pair[4];
        std::snprintf(pair, sizeof pair, "%02x", bytes[i]);
        if (i) text += ' ';
        text += pair;
    }
    if (count < bytes.size()) text += " ...";
    return text;
}

std::string ResultMeaning(DWORD result) {
    if (result == TACTO_STATUS_SUCCESS) return "success";
    if (result == TACTO_STATUS_FAILURE) return "failed";
    if (result == TACTO_ERROR_INVALID_PARAMETER) return "refused: invalid parameter";
    return std::to_string(result);
}

void Output::BeginCall(const Call& call, const Outcome& outcome) {
    if (json_) {
        std::printf("{\"export\": %s, \"result\": %lu, \"meaning\": %s, \"last_error\": %lu",
                    JsonString(call.export_name).c_str(),
                    static_cast<unsigned long>(outcome.result),
                    JsonString(ResultMeaning(outcome.result)).c_str(),
                    static_cast<unsigned long>(outcome.last_error));
        return;
    }
    std::printf("%s(", call.export_name.c_str());
    size_t buffer = 0, text = 0;
    for (size_t i = 0; i < call.slots.size(); ++i) {
        const Param& param = call.operation->params[i];
        std::string shown;
        if (param.kind == Arg::Text) {
            shown = call.slots[i] ? "\"" + call.texts[text++] + "\"" : "null";
        } else if (IsNumber(param.kind)) {
            shown = Hex(call.slots[i]);
        } else {
            const Buffer& b = call.buffers[buffer++];
            shown = b.null ? "null" : "<" + std::to_string(b.bytes.size()) + " bytes>";
        }
        std::printf("%s%s=%s", i ? ", " : "", param.name, shown.c_str());
    }
    std::printf(")\n  result      %s (%s)\n  last error  %lu\n", Hex(outcome.result).c_str(),
                ResultMeaning(outcome.result).c_str(),
                static_cast<unsigned long>(outcome.last_error));
}

void Output::Trace(const std::vector<TraceEntry>& trace, bool available) {
    if (json_)
        JsonRequests(&trace, available);
    else
        PrintRequests(&trace, available);
}

void Output::Boxes(const std::vector<BoxEntry>& boxes) {
    if (json_) {
        std::printf(", \"boxes\": [");
        for (size_t i = 0; i < boxes.size(); ++i) {
            std::printf("%s{\"title\": %s, \"text\": %s}", i ? ", " : "",
                        JsonString(boxes[i].title).c_str(), JsonString(boxes[i].text).c_str());
        }
        std::printf("]");
        return;
    }
    for (const auto& box : boxes) {
        std::printf("  message box \"%s\": %s (answered OK)\n", box.title.c_str(),
                    box.text.c_str());
    }
}

void Output::Buffers(const Call& call, const std::string& out_file) {
    if (json_) {
        std::printf(", \"buffers\": {");
        bool first = true;
        for (const auto& buffer : call.buffers) {
            std::printf("%s%s: %s", first ? "" : ", ", JsonString(buffer.name).c_str(),
                        buffer.null ? "null" : JsonNumbers(buffer.bytes).c_str());
            first = false;
        }
        std::printf("}");
        if (!out_file.empty()) std::printf(", \"out\": %s", JsonString(out_file).c_str());
        return;
    }
    for (const auto& buffer : call.buffers) {
        if (buffer.null) {
            std::printf("  %s: null\n", buffer.name.c_str());
        } else if (!out_file.empty() && IsReply(buffer.kind)) {
            std::printf("  %s: %zu bytes, written to %s\n", buffer.name.c_str(),
                        buffer.bytes.size(), out_file.c_str());
        } else {
            std::printf("  %s: %zu bytes\n", buffer.name.c_str(), buffer.bytes.size());
            PrintDump(buffer.bytes);
        }
    }
}

void Output::EndCall(const std::string& problem) {
    if (json_) std::printf(", \"error\": %s}\n", JsonProblem(problem).c_str());
}

void Output::Error(const std::string& message, const std::string& usage, int line, int exit) {
    if (!json_) return;
    std::printf("{\"error\": %s, \"usage\": %s, \"line\": %s, \"exit\": %d}\n",
                JsonString(message).c_str(), usage.empty() ? "null" : JsonString(usage).c_str(),
                line ? std::to_string(line).c_str() : "null", exit);
}

void Output::CommandHelp(const std::string& usage, const std::string& description,
                         const std::string& details, const std::string& options) {
    if (json_) {
        std::printf("{\"usage\": %s, \"description\": %s, \"details\": %s}\n",
                    JsonString("tacto " + usage).c_str(), JsonString(description).c_str(),
                    JsonString(details).c_str());
        return;
    }
    std::printf("usage: tacto %s\n  %s\n\n%s%s%s", usage.c_str(), description.c_str(),
                details.c_str(), details.empty() ? "" : "\n", options.c_str());
}

void Output::OperationHelp(const Operation& operation) {
    std::string names, json_names;
    for (const auto& name : ExportNames(operation)) {
        names += (names.empty() ? "" : ", ") + name;
        json_names += (json_names.empty() ? "" : ", ") + JsonString(name);
    }
    if (json_) {
        std::printf(
            "{\"operation\": %s, \"exports\": [%s], \"family\": %s, \"function\": %u, "
            "\"code\": %lu, \"arguments\": [",
            JsonString(operation.name).c_str(), json_names.c_str(),
            JsonString(operation.family).c_str(), operation.function,
            static_cast<unsigned long>(KovoControlCode(operation.function)));
        for (size_t i = 0; i < operation.params.size(); ++i) {
            std::printf("%s{\"name\": %s, \"kind\": %s}", i ? ", " : "",
                        JsonString(operation.params[i].name).c_str(),
                        JsonString(ArgKindText(operation.params[i])).c_str());
        }
        std::printf(
            "], \"input\": %s, \"output\": %s, \"result\": %s, \"behaviour\": %s, "
            "\"warning_box\": %s}\n",
            JsonString(InputText(operation)).c_str(), JsonString(OutputText(operation)).c_str(),
            JsonString(ResultText(operation)).c_str(), JsonString(BehaviourText(operation)).c_str(),
            operation.result.box == Box::None ? "null"
                                              : std::to_string(operation.result.box_code).c_str());
        return;
    }
    std::printf("%s (%s)\n  exported as  %s\n  function     0x%03X, control code %s\n",
                operation.name, operation.family, names.c_str(), operation.function,
                Hex(KovoControlCode(operation.function)).c_str());
    if (operation.params.empty()) std::printf("  arguments    none\n");
    for (size_t i = 0; i < operation.params.size(); ++i) {
        std::printf("  %-12s %-16s %s\n", i ? "" : "arguments", operation.params[i].name,
                    ArgKindText(operation.params[i]).c_str());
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
    std::printf("  usage        tacto call %s %s\n", ExportNames(operation)[0].c_str(),
                Usage(operation).c_str());
}

void Output::OperationList(const std::vector<Operation>& operations) {
    if (json_) {
        std::printf("[");
        for (size_t i = 0; i < operations.size(); ++i) {
            std::printf(
                "%s{\"operation\": %s, \"family\": %s, \"function\": %u, \"usage\": %s, "
                "\"warning_box\": %s}",
                i ? ", " : "", JsonString(operations[i].name).c_str(),
                JsonString(operations[i].family).c_str(), operations[i].function,
                JsonString(Usage(operations[i])).c_str(),
                operations[i].result.box == Box::None ? "false" : "true");
        }
        std::printf("]\n");
        return;
    }
    for (const auto& operation : operations) {
        if (operation.starts_family) {
            std::printf("%s%s\n", &operation == &operations.front() ? "" : "\n", operation.family);
        }
        std::printf("  %-30s 0x%03X  %s%s\n", operation.name, operation.function,
                    Usage(operation).c_str(), operation.result.box == Box::None ? "" : "  [box]");
    }
}

void Output::Setting(const SettingRow& row, const std::vector<TraceEntry>* requests,
                     bool available) {
    if (json_) {
        std::string object = JsonSetting(row);
        object.pop_back();
        std::printf("%s", object.c_str());
        JsonRequests(requests, available);
        std::printf("}\n");
        return;
    }
    if (!row.read) {
        std::printf("%lu %s: not read, %s\n", static_cast<unsigned long>(row.id), row.name,
                    PlaceText(row.user_key).c_str());
    } else {
        std::printf("%lu %s = %lu (%s)%s, %s\n", static_cast<unsigned long>(row.id), row.name,
                    static_cast<unsigned long>(row.value), Hex(row.value).c_str(),
                    row.stored ? "" : ": not stored, the default is shown",
                    PlaceText(row.user_key).c_str());
    }
    PrintRequests(requests, available);
}

void Output::Written(DWORD id, const char* name, DWORD value, const std::string& problem,
                     const std::vector<TraceEntry>* requests, bool available) {
    if (json_) {
        std::printf("{\"id\": %lu, \"name\": %s, \"value\": %lu, \"written\": %s, \"error\": %s",
                    static_cast<unsigned long>(id), JsonString(name).c_str(),
                    static_cast<unsigned long>(value), problem.empty() ? "true" : "false",
                    JsonProblem(problem).c_str());
        JsonRequests(requests, available);
        std::printf("}\n");
        return;
    }
    std::printf("%lu %s = %lu: %s\n", static_cast<unsigned long>(id), name,
                static_cast<unsigned long>(value), problem.empty() ? "written" : "not written");
    PrintRequests(requests, available);
}

void Output::SettingList(const std::vector<SettingRow>& rows) {
    if (json_) {
        std::printf("[");
        for (size_t i = 0; i < rows.size(); ++i)
            std::printf("%s%s", i ? ", " : "", JsonSetting(rows[i]).c_str());
        std::printf("]\n");
        return;
    }
    for (const auto& row : rows) {
        const std::string value = row.read ? std::to_string(row.value) : "-";
        const char* state = !row.read ? "not read" : row.stored ? "" : "not stored";
        std::printf("%3lu  %-24s %10s  %-10s  %s\n", static_cast<unsigned long>(row.id), row.name,
                    value.c_str(), state, PlaceText(row.user_key).c_str());
    }
}

void Output::Info(const std::vector<InfoItem>& items, const std::vector<TraceEntry>* requests,
                  bool available, const std::string& problem) {
    if (json_) {
        std::printf("{");
        for (size_t i = 0; i < items.size(); ++i) {
            const InfoItem& item = items[i];
            std::printf("%s%s: ", i ? ", " : "", JsonString(item.label).c_str());
            if (!item.error.empty()) {
                std::printf("{\"error\": %s}", JsonString(item.error).c_str());
                continue;
            }
            std::printf("{");
            for (size_t f = 0; f < item.fields.size(); ++f) {
                const InfoField& field = item.fields[f];
                // A field's words as a number or an array; a field with text only as text.
                std::string value = field.words.size() == 1 ? std::to_string(field.words[0])
                                    : !field.words.empty()  ? JsonNumbers(field.words)
                                                            : JsonString(field.text);
                std::printf("%s%s: %s", f ? ", " : "", JsonString(field.name).c_str(),
                            value.c_str());
            }
            std::printf("}");
        }
        JsonRequests(requests, available);
        std::printf(", \"error\": %s}\n", JsonProblem(problem).c_str());
        return;
    }
    for (const auto& item : items) {
        std::string text = item.error;
        for (const auto& field : item.fields) {
            std::string value = field.text;
            if (value.empty()) {
                // A long run of trailing zero words is summed up, as in a block that the driver
                // fills only in part.
                size_t shown = field.words.size();
                while (shown > 1 && field.words[shown - 1] == 0) --shown;
                if (field.words.size() - shown <= kZeroWordsShown) shown = field.words.size();
                for (size_t w = 0; w < shown; ++w)
                    value += (w ? " " : "") + std::to_string(field.words[w]);
                if (shown < field.words.size())
                    value += ", then " + std::to_string(field.words.size() - shown) + " zero words";
            }
            const bool labelled = item.fields.size() > 1;
            text += (text.empty() ? "" : ", ") + (labelled ? field.name + " " : "") + value;
        }
        std::printf("%-18s %s\n", item.label.c_str(), text.c_str());
    }
    if (requests) {
        std::printf("\n");
        PrintRequests(requests, available);
    }
}

void Output::Version(const std::string& tool, const std::string& library,
                     const std::string& version) {
    if (json_) {
        std::printf("{\"tool\": %s, \"library\": %s, \"library_version\": %s}\n",
                    JsonString(tool).c_str(), JsonString(library).c_str(),
                    version.empty() ? "null" : JsonString(version).c_str());
        return;
    }
    std::printf("tacto %s\nlibrary  %s\nversion  %s\n", tool.c_str(), library.c_str(),
                version.empty() ? "none (the library has no version resource)" : version.c_str());
}

void Output::ReplaySlots(const std::vector<std::pair<int, TraceEntry>>& slots, bool available) {
    if (json_) {
        std::printf("[");
        for (size_t i = 0; i < slots.size(); ++i) {
            std::printf("%s{\"slot\": %d, \"code\": %s, \"payload\": %s}", i ? ", " : "",
                        slots[i].first, JsonString(Hex(slots[i].second.code)).c_str(),
                        JsonString(HexBytes(slots[i].second.input)).c_str());
        }
        std::printf("]\n");
        return;
    }
    if (!available) {
        std::printf("the replay table cannot be read here\n");
        return;
    }
    if (slots.empty()) std::printf("no active slot\n");
    for (const auto& [slot, entry] : slots) {
        std::printf("slot %d  code %s  payload %zu bytes: %s\n", slot, Hex(entry.code).c_str(),
                    entry.input.size(), HexBytes(entry.input).c_str());
    }
}

}  // namespace tacto_tool

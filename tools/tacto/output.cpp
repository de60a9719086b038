#include "output.h"

#include <cstdio>

#include "core/driver_channel.h"

namespace tacto_tool {

namespace {

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string JsonTrace(const std::vector<TraceEntry>& trace) {
    std::string out = "[";
    for (size_t i = 0; i < trace.size(); ++i) {
        const TraceEntry& t = trace[i];
        out += (i ? ", " : "") + std::string("{\"function\": ") +
               std::to_string((t.code >> 2) & 0xFFF) + ", \"code\": " + JsonString(Hex(t.code)) +
               ", \"input\": " + JsonString(HexBytes(t.input)) +
               ", \"output_size\": " + std::to_string(t.output_size) +
               ", \"succeeded\": " + (t.succeeded ? "true" : "false") +
               ", \"error\": " + std::to_string(t.error) + "}";
    }
    return out + "]";
}

void PrintDump(const std::vector<BYTE>& bytes) {
    for (size_t row = 0; row < bytes.size(); row += 16) {
        std::printf("    %04zx ", row);
        for (size_t i = row; i < row + 16 && i < bytes.size(); ++i) std::printf(" %02x", bytes[i]);
        std::printf("\n");
    }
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
        std::printf(
            "{\"export\": %s, \"result\": %lu, \"result_hex\": %s, \"meaning\": %s, "
            "\"last_error\": %lu",
            JsonString(call.export_name).c_str(), static_cast<unsigned long>(outcome.result),
            JsonString(Hex(outcome.result)).c_str(),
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
    if (json_) {
        std::printf(", \"requests\": %s", available ? JsonTrace(trace).c_str() : "null");
        return;
    }
    if (!available) {
        std::printf("  (requests cannot be traced against the real driver)\n");
        return;
    }
    if (trace.empty()) std::printf("  no request reached the driver\n");
    PrintTraceText(trace);
}

void Output::Buffers(const Call& call) {
    if (json_) {
        std::printf(", \"buffers\": {");
        bool first = true;
        for (const auto& buffer : call.buffers) {
            std::printf("%s%s: %s", first ? "" : ", ", JsonString(buffer.name).c_str(),
                        buffer.null ? "null" : JsonString(HexBytes(buffer.bytes)).c_str());
            first = false;
        }
        std::printf("}");
        return;
    }
    for (const auto& buffer : call.buffers) {
        if (buffer.null) {
            std::printf("  %s: null\n", buffer.name.c_str());
            continue;
        }
        std::printf("  %s: %zu bytes\n", buffer.name.c_str(), buffer.bytes.size());
        PrintDump(buffer.bytes);
    }
}

void Output::EndCall() {
    if (json_) std::printf("}\n");
}

void Output::OperationHelp(const Operation& operation) {
    std::string names;
    for (const auto& name : ExportNames(operation)) names += (names.empty() ? "" : ", ") + name;
    if (json_) {
        std::printf(
            "{\"operation\": %s, \"exports\": %s, \"family\": %s, \"function\": %u, "
            "\"code\": %s, \"arguments\": [",
            JsonString(operation.name).c_str(), JsonString(names).c_str(),
            JsonString(operation.family).c_str(), operation.function,
            JsonString(Hex(KovoControlCode(operation.function))).c_str());
        for (size_t i = 0; i < operation.params.size(); ++i) {
            std::printf("%s{\"name\": %s, \"kind\": %s}", i ? ", " : "",
                        JsonString(operation.params[i].name).c_str(),
                        JsonString(ArgKindText(operation.params[i])).c_str());
        }
        std::printf(
            "], \"input\": %s, \"output\": %s, \"result\": %s, \"behaviour\": %s, "
            "\"warning_box\": %d}\n",
            JsonString(InputText(operation)).c_str(), JsonString(OutputText(operation)).c_str(),
            JsonString(ResultText(operation)).c_str(), JsonString(BehaviourText(operation)).c_str(),
            operation.result.box_code);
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
    std::string about = operation.note;
    const std::string behaviour = BehaviourText(operation);
    if (!behaviour.empty()) about += (about.empty() ? "" : " ") + behaviour;
    if (!about.empty()) std::printf("  note         %s\n", about.c_str());
    std::printf("  usage        tacto call %s %s\n", ExportNames(operation)[0].c_str(),
                Usage(operation).c_str());
}

void Output::OperationList(const std::vector<Operation>& operations) {
    if (json_) {
        std::printf("[");
        for (size_t i = 0; i < operations.size(); ++i) {
            std::printf("%s{\"operation\": %s, \"family\": %s, \"function\": %u, \"usage\": %s}",
                        i ? ", " : "", JsonString(operations[i].name).c_str(),
                        JsonString(operations[i].family).c_str(), operations[i].function,
                        JsonString(Usage(operations[i])).c_str());
        }
        std::printf("]\n");
        return;
    }
    const char* family = "";
    for (const auto& operation : operations) {
        if (std::string(family) != operation.family) {
            family = operation.family;
            std::printf("%s%s\n", &operation == &operations.front() ? "" : "\n", family);
        }
        std::printf("  %-30s 0x%03X  %s\n", operation.name, operation.function,
                    Usage(operation).c_str());
    }
}

void Output::Setting(DWORD id, const char* name, DWORD value, const std::string& place) {
    if (json_) {
        std::printf("{\"id\": %lu, \"name\": %s, \"value\": %lu, \"stored\": %s}\n",
                    static_cast<unsigned long>(id), JsonString(name).c_str(),
                    static_cast<unsigned long>(value), JsonString(place).c_str());
        return;
    }
    std::printf("%lu %s = %lu (%s), %s\n", static_cast<unsigned long>(id), name,
                static_cast<unsigned long>(value), Hex(value).c_str(), place.c_str());
}

void Output::Written(DWORD id, const char* name, DWORD value, bool written) {
    if (json_) {
        std::printf("{\"id\": %lu, \"name\": %s, \"value\": %lu, \"written\": %s}\n",
                    static_cast<unsigned long>(id), JsonString(name).c_str(),
                    static_cast<unsigned long>(value), written ? "true" : "false");
        return;
    }
    std::printf("%lu %s = %lu: %s\n", static_cast<unsigned long>(id), name,
                static_cast<unsigned long>(value), written ? "written" : "not written");
}

void Output::SettingList(const std::vector<SettingRow>& rows) {
    if (json_) {
        std::printf("[");
        for (size_t i = 0; i < rows.size(); ++i) {
            std::printf("%s{\"id\": %lu, \"name\": %s, \"value\": %lu, \"stored\": %s}",
                        i ? ", " : "", static_cast<unsigned long>(rows[i].id),
                        JsonString(rows[i].name).c_str(), static_cast<unsigned long>(rows[i].value),
                        JsonString(rows[i].place).c_str());
        }
        std::printf("]\n");
        return;
    }
    for (const auto& row : rows) {
        std::printf("%3lu  %-24s %10lu  %s\n", static_cast<unsigned long>(row.id), row.name,
                    static_cast<unsigned long>(row.value), row.place.c_str());
    }
}

void Output::Info(const std::vector<InfoItem>& items, const std::vector<TraceEntry>& trace,
                  bool trace_on, bool available) {
    if (json_) {
        std::printf("{");
        for (size_t i = 0; i < items.size(); ++i) {
            std::printf("%s%s: {\"text\": %s, \"bytes\": %s}", i ? ", " : "",
                        JsonString(items[i].label).c_str(), JsonString(items[i].text).c_str(),
                        JsonString(HexBytes(items[i].bytes)).c_str());
        }
        if (trace_on)
            std::printf(", \"requests\": %s", available ? JsonTrace(trace).c_str() : "null");
        std::printf("}\n");
        return;
    }
    for (const auto& item : items) std::printf("%-18s %s\n", item.label.c_str(), item.text.c_str());
    if (trace_on) {
        std::printf("\n");
        PrintTraceText(trace);
    }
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

#include "trace.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "catalogue.h"
#include "core/operation_table.h"
#include "meaning.h"

namespace tacto_tool {

bool IsClassKeyRequest(const TraceEntry& entry) {
    return ((entry.code >> 2) & 0xFFF) == KOVO_FUNCTION_ReadRegDw &&
           entry.input.size() == kClassKeyRequestInput;
}

bool IsClassKeyRead(const TraceEntry& entry) {
    if (!IsClassKeyRequest(entry)) return false;
    DWORD operation = 0;
    // The length test in IsClassKeyRequest ensures that these four bytes exist, so it has to come
    // first; copying them avoids a misaligned read at offset 2.
    std::memcpy(&operation, entry.input.data() + kClassKeyOperationOffset, sizeof operation);
    return operation == kClassKeyRead;
}

size_t PointerOffset(const TraceEntry& entry) {
    return IsClassKeyRequest(entry) ? kClassKeyNameAddressOffset : std::string::npos;
}

std::string RequestErrorText(const TraceEntry& entry) {
    if (entry.succeeded) return "";
    return DriverErrorText(entry.error, IsClassKeyRead(entry));
}

std::string TracedInputText(const TraceEntry& request) {
    const size_t pointer = PointerOffset(request);
    const size_t count = std::min(request.input.size(), kTracedBytes);
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        if (i) text += ' ';
        if (i == pointer) {
            text += "&\"" + request.value_name + "\"";
            // With the address at offset 14, this moves i to 17 and the loop's own step to 18, so
            // all four bytes give way to the one name.
            i += sizeof(DWORD) - 1;
            continue;
        }
        char pair[4];
        std::snprintf(pair, sizeof pair, "%02x", request.input[i]);
        text += pair;
    }
    if (count < request.input.size()) text += " ...";
    return text;
}

std::string TraceLine(const TraceEntry& request) {
    const std::string input = request.input.empty()
                                  ? "no input"
                                  : "input " + std::to_string(request.input.size()) +
                                        " bytes: " + TracedInputText(request);
    const std::string operation = RequestOperation(request);
    char head[64];
    std::snprintf(head, sizeof head, "function 0x%03lX  code %s  ",
                  static_cast<unsigned long>((request.code >> 2) & 0xFFF),
                  Hex(request.code).c_str());
    return "  request  " + (operation.empty() ? "" : operation + "  ") + head + input +
           "  output " + std::to_string(request.output_size) + " bytes  " +
           (request.succeeded
                ? "-> done"
                : "-> error " + std::to_string(request.error) + ": " + RequestErrorText(request));
}

std::vector<std::string> RequestLines(const std::vector<TraceEntry>& requests) {
    if (requests.empty()) return {"  no request reached the driver"};
    std::vector<std::string> lines;
    for (const auto& request : requests) lines.push_back(TraceLine(request));
    return lines;
}

std::string RequestOperation(const TraceEntry& request) {
    if (IsClassKeyRequest(request)) return IsClassKeyRead(request) ? "ReadRegDw" : "WriteRegDw";
    const unsigned function = (request.code >> 2) & 0xFFF;
    std::string names;
    for (const auto& operation : Operations()) {
        // Several operations can share a function number, so the search goes on after a match.
        if (operation.function != function) continue;
        names += (names.empty() ? "" : " or ") + std::string(operation.name);
    }
    return names;
}

}  // namespace tacto_tool

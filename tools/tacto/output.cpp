#include "output.h"

#include <cstdio>

#include "meaning.h"
#include "tacto.h"
#include "trace.h"

namespace tacto_tool {

void PrintJson(const Json& document) { std::printf("%s\n", JsonText(document).c_str()); }

void PrintDump(const std::vector<BYTE>& bytes) {
    for (const auto& line : DumpLines(bytes)) std::printf("    %s\n", line.c_str());
}

Json JsonRequests(const std::vector<TraceEntry>& requests) {
    Json list = Json::array();
    for (const auto& request : requests) {
        // Bits 2 to 13 of a Windows control code are its function number: 0x00222004 gives 0x801.
        Json entry = {{"function", (request.code >> 2) & 0xFFF},
                      {"code", request.code},
                      {"input", request.input},
                      {"output_size", request.output_size},
                      {"succeeded", request.succeeded},
                      {"error", request.error}};
        entry["meaning"] = request.succeeded ? Json(nullptr) : Json(RequestErrorText(request));
        // Where PointerOffset finds nothing the member is left out, not set to null.
        if (PointerOffset(request) != std::string::npos) {
            entry["points_to"] = {{"offset", PointerOffset(request)},
                                  {"value_name", request.value_name}};
        }
        list.push_back(entry);
    }
    return list;
}

void PrintRequests(const std::vector<TraceEntry>* requests, bool available) {
    if (!requests) return;
    if (!available) {
        std::printf("  (requests cannot be traced against the real driver)\n");
        return;
    }
    for (const auto& line : RequestLines(*requests)) std::printf("%s\n", line.c_str());
}

void AddRequests(Json* object, const std::vector<TraceEntry>* requests, bool available) {
    // Requests that cannot be traced become null, which a reader can tell from the empty array of
    // a command that sent none.
    if (requests) (*object)["requests"] = available ? JsonRequests(*requests) : Json(nullptr);
}

Json JsonSetting(const SettingRow& row) {
    return {{"id", row.id},
            {"name", row.name},
            {"value", row.read ? Json(row.value) : Json(nullptr)},
            {"stored", row.stored},
            {"place", PlaceToken(row.user_key)},
            {"error", row.error.empty() ? Json(nullptr) : Json(row.error)}};
}

}  // namespace tacto_tool

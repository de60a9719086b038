#include "output.h"

#include <cstdio>

#include "meaning.h"
#include "tacto.h"
#include "trace.h"

namespace tacto_tool {
namespace {

// The input bytes a trace line shows; more are summed up.
constexpr size_t kTracedBytes = 64;

// The input as hex pairs, the address of a value name shown as the name it points to.
std::string InputText(const TraceEntry& request) {
    const size_t pointer = PointerOffset(request);
    const size_t count = std::min(request.input.size(), kTracedBytes);
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        if (i) text += ' ';
        if (i == pointer) {
            text += "&\"" + request.value_name + "\"";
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

}  // namespace

void PrintJson(const Json& document) { std::printf("%s\n", JsonText(document).c_str()); }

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

std::string ResultMeaning(DWORD result) {
    if (result == TACTO_STATUS_SUCCESS) return "success";
    if (result == TACTO_STATUS_FAILURE) return "failed";
    if (result == TACTO_ERROR_INVALID_PARAMETER) return "refused: invalid parameter";
    return std::to_string(result);
}

std::string PlaceText(bool user_key) {
    return user_key ? "per-user key HKCU\\SOFTWARE\\Kovo\\Padrix"
                    : "mouse class key, through the driver";
}

std::string TraceLine(const TraceEntry& request) {
    const std::string input =
        request.input.empty()
            ? "no input"
            : "input " + std::to_string(request.input.size()) + " bytes: " + InputText(request);
    char head[64];
    std::snprintf(head, sizeof head, "  request  function 0x%03lX  code %s  ",
                  static_cast<unsigned long>((request.code >> 2) & 0xFFF),
                  Hex(request.code).c_str());
    return head + input + "  output " + std::to_string(request.output_size) + " bytes  " +
           (request.succeeded
                ? "-> done"
                : "-> error " + std::to_string(request.error) + ": " + RequestErrorText(request));
}

Json JsonRequests(const std::vector<TraceEntry>& requests) {
    Json list = Json::array();
    for (const auto& request : requests) {
        Json entry = {{"function", (request.code >> 2) & 0xFFF},
                      {"code", request.code},
                      {"input", request.input},
                      {"output_size", request.output_size},
                      {"succeeded", request.succeeded},
                      {"error", request.error}};
        entry["meaning"] = request.succeeded ? Json(nullptr) : Json(RequestErrorText(request));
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
    if (requests->empty()) std::printf("  no request reached the driver\n");
    for (const auto& request : *requests) std::printf("%s\n", TraceLine(request).c_str());
}

void AddRequests(Json* object, const std::vector<TraceEntry>* requests, bool available) {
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

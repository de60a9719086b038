// How the tool prints: readable text by default, JSON with --json.
#ifndef TACTO_TOOLS_OUTPUT_H
#define TACTO_TOOLS_OUTPUT_H

#include <string>
#include <utility>
#include <vector>

#include "backend.h"
#include "catalogue.h"
#include "invoke.h"
#include "reference.h"

namespace tacto_tool {

struct SettingRow {
    DWORD id;
    const char* name;
    DWORD value;
    std::string place;
};

// A labelled value of `tacto info`: its text form, and its bytes where it has them.
struct InfoItem {
    std::string label;
    std::string text;
    std::vector<BYTE> bytes;
};

class Output {
public:
    explicit Output(bool json) : json_(json) {}

    void BeginCall(const Call& call, const Outcome& outcome);
    void Trace(const std::vector<TraceEntry>& trace, bool available);
    void Buffers(const Call& call);
    void EndCall();

    void OperationHelp(const Operation& operation);
    void OperationList(const std::vector<Operation>& operations);
    void Setting(DWORD id, const char* name, DWORD value, const std::string& place);
    void Written(DWORD id, const char* name, DWORD value, bool written);
    void SettingList(const std::vector<SettingRow>& rows);
    void Info(const std::vector<InfoItem>& items, const std::vector<TraceEntry>& trace,
              bool trace_on, bool available);
    void ReplaySlots(const std::vector<std::pair<int, TraceEntry>>& slots, bool available);

private:
    bool json_;
};

std::string HexBytes(const std::vector<BYTE>& bytes, size_t limit = 0);
std::string ResultMeaning(DWORD result);

}  // namespace tacto_tool

#endif

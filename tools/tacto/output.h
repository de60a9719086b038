// How the tool prints: readable text by default, JSON with --json.
#ifndef TACTO_TOOLS_OUTPUT_H
#define TACTO_TOOLS_OUTPUT_H

#include <string>
#include <utility>
#include <vector>

#include "backend.h"
#include "catalogue.h"
#include "invoke.h"
#include "meaning.h"

namespace tacto_tool {

// The exit status of every command: done, a request failed or was refused, a usage error.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// Where a setting lives, as the JSON outputs and the settings files name it: "user" or "class".
inline const char* PlaceToken(bool user_key) { return user_key ? "user" : "class"; }

// A setting as the tool read it.
struct SettingRow {
    DWORD id;
    const char* name;
    bool user_key;        // under the per-user key, else under the mouse class key
    bool read = false;    // the value was read (or found not stored)
    bool stored = false;  // stored; otherwise `value` is the default
    DWORD value = 0;
    std::string error;  // why it could not be read
};

// A field of a reply of `tacto info`: its words, or its text, or both.
struct InfoField {
    std::string name;
    std::vector<DWORD> words;
    std::string text;
};

// A labelled reply of `tacto info`, by its fields, or why there is none.
struct InfoItem {
    std::string label;
    std::vector<InfoField> fields;
    std::string error;
};

class Output {
public:
    explicit Output(bool json) : json_(json) {}

    void BeginCall(const Call& call, const Outcome& outcome);
    void Trace(const std::vector<TraceEntry>& trace, bool available);
    // The message boxes the library showed during the call, which were answered with OK.
    void Boxes(const std::vector<BoxEntry>& boxes);
    // The buffers of the call; the reply buffers are not printed when --out wrote them.
    void Buffers(const Call& call, const std::string& out_file = "");
    // Ends the call's output; `problem` says why it failed, or is empty.
    void EndCall(const std::string& problem = "");
    // A usage error (exit 2) or a failure outside a command's result, as a JSON object on
    // standard output; nothing in text form, where it goes to standard error.
    void Error(const std::string& message, const std::string& usage, int line, int exit);

    void CommandHelp(const std::string& usage, const std::string& description,
                     const std::string& details, const std::string& options);
    void OperationHelp(const Operation& operation);
    void OperationList(const std::vector<Operation>& operations);
    // `requests` is null unless --trace asks for them; `available` says whether they can be
    // seen at all.
    void Setting(const SettingRow& row, const std::vector<TraceEntry>* requests, bool available);
    void Written(DWORD id, const char* name, DWORD value, const std::string& problem,
                 const std::vector<TraceEntry>* requests, bool available);
    void SettingList(const std::vector<SettingRow>& rows);
    void Info(const std::vector<InfoItem>& items, const std::vector<TraceEntry>* requests,
              bool available, const std::string& problem);
    // --version: the tool's version, the library it runs and that library's version (empty
    // where it carries none).
    void Version(const std::string& tool, const std::string& library, const std::string& version);
    void ReplaySlots(const std::vector<std::pair<int, TraceEntry>>& slots, bool available);

private:
    bool json_;
};

std::string HexBytes(const std::vector<BYTE>& bytes, size_t limit = 0);
std::string ResultMeaning(DWORD result);

}  // namespace tacto_tool

#endif

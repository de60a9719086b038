// How the front-end prints what the core returns: readable text by default, one JSON document
// on a line with --json. Shared by the commands.
#ifndef TACTO_TOOLS_TACTO_OUTPUT_H
#define TACTO_TOOLS_TACTO_OUTPUT_H

#include <string>
#include <vector>

#include "backend.h"
#include "json_text.h"
#include "settings.h"

namespace tacto_tool {

// The document on a line of its own on standard output.
void PrintJson(const Json& document);

// The bytes as hex pairs, at most `limit` of them (0: all), then " ...".
std::string HexBytes(const std::vector<BYTE>& bytes, size_t limit = 0);
// Sixteen bytes a row, in hex and as text.
void PrintDump(const std::vector<BYTE>& bytes);
// What a status result means: success, failed, refused.
std::string ResultMeaning(DWORD result);
// Where a setting lives, in words.
std::string PlaceText(bool user_key);

// One request as a trace line: function, control code, input (an address as what it points
// to), output size and outcome with what an error means for it.
std::string TraceLine(const TraceEntry& request);
Json JsonRequests(const std::vector<TraceEntry>& requests);
// The requests of a command under its output, where --trace asks for them (`requests` is null
// otherwise); `available` says whether they can be seen at all.
void PrintRequests(const std::vector<TraceEntry>* requests, bool available);
// The same as a member of a command's JSON object.
void AddRequests(Json* object, const std::vector<TraceEntry>* requests, bool available);

// A setting as the JSON outputs give it.
Json JsonSetting(const SettingRow& row);

}  // namespace tacto_tool

#endif

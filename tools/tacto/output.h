// How the front-end prints what the core returns: readable text by default, one JSON document
// on a line with --json. Shared by the commands.
#ifndef TACTO_TOOLS_TACTO_OUTPUT_H
#define TACTO_TOOLS_TACTO_OUTPUT_H

#include <string>
#include <vector>

#include "backend.h"
#include "json_text.h"
#include "meaning.h"
#include "settings.h"

namespace tacto_tool {

// The document on a line of its own on standard output.
void PrintJson(const Json& document);

// Sixteen bytes a row, in hex and as text (DumpLines), indented.
void PrintDump(const std::vector<BYTE>& bytes);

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

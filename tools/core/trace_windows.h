// The requests of Tacto.dll as this process sends them: its imports of CreateFileA,
// DeviceIoControl and CloseHandle, pointed in memory at functions that record each request and
// call the real ones. The DLL file and every other process stay as they are.
#ifndef TACTO_TOOLS_TRACE_WINDOWS_H
#define TACTO_TOOLS_TRACE_WINDOWS_H

#include <vector>

#include "backend.h"

namespace tacto_tool {

// Redirects the library's three imports; false (and nothing changed) when the module does not
// import all three from KERNEL32.dll.
bool RecordLibraryRequests(HMODULE library);

// The requests recorded since the last call, in the order the library sent them.
std::vector<TraceEntry> TakeRecordedRequests();

}  // namespace tacto_tool

#endif

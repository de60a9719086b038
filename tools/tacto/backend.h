// What the tool runs against: on the host, the library on the simulated platform with the
// simulated Kovo filter driver; on Windows, the real Tacto.dll and whatever driver is loaded.
#ifndef TACTO_TOOLS_BACKEND_H
#define TACTO_TOOLS_BACKEND_H

#include <memory>
#include <string>
#include <vector>

#include "core/platform.h"

namespace tacto_tool {

// One request as the driver received it.
struct TraceEntry {
    DWORD code = 0;
    std::vector<BYTE> input;  // as received, the 16-bit prefix included
    DWORD output_size = 0;
    bool succeeded = true;
    DWORD error = 0;
};

class Backend {
public:
    virtual ~Backend() = default;
    // What the tool is talking to, for the user.
    virtual std::string Description() const = 0;
    // The export of that name, or null.
    virtual void* Resolve(const std::string& export_name) = 0;
    // Requests since the last call, where the backend can see them (the host can).
    virtual bool CanTrace() const = 0;
    virtual std::vector<TraceEntry> TakeTrace() = 0;
    // The bytes of the library's shared replay table, or empty where they cannot be read.
    virtual std::vector<BYTE> ReplayTable() = 0;
    // Makes the filter driver absent, where the backend can (the simulated one); false if not.
    virtual bool RemoveDriver() = 0;
};

// The backend of this build.
std::unique_ptr<Backend> MakeBackend();

}  // namespace tacto_tool

#endif

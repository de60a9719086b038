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

// A message box the library showed, as the tool found it.
struct BoxEntry {
    std::string title;
    std::string text;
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
    // Where the machine is simulated, keeps its state (registry, driver settings, replay table)
    // in the state file between runs: KeepState loads it, or with `reset` starts afresh, and
    // SaveState writes it back. Elsewhere the machine keeps its own state: `reset` is an error.
    // False with the reason when the file cannot be used.
    virtual bool KeepState(bool reset, std::string* error) = 0;
    virtual bool SaveState(std::string* error) = 0;
    // From now on closes every message box the library shows, keeping its title and text: for
    // runs that nobody watches, where the box would block the call. Boxes of the simulated
    // platform never block and are kept all the same.
    virtual void CloseBoxes() = 0;
    // The boxes shown since the last call, where the backend sees them.
    virtual std::vector<BoxEntry> TakeBoxes() = 0;
    // The library the tool runs, with its version where it carries one: for --version.
    virtual std::string LibraryVersion() const = 0;
};

// The backend of this build.
std::unique_ptr<Backend> MakeBackend();

}  // namespace tacto_tool

#endif

// What the tool's core runs against: on the host, the library on the simulated platform with the
// simulated Kovo filter driver; on Windows, the real Tacto.dll and whatever driver is loaded.
//
// One thread uses a backend: the thread that made it. The requests it records and the warning
// boxes it watches are that thread's calls of the library (a front-end with a window makes it on
// the worker thread that calls the library, never on the window's thread).
#ifndef TACTO_TOOLS_BACKEND_H
#define TACTO_TOOLS_BACKEND_H

#include <functional>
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
    // The value name that a class-key request's block points to, as it stood during the
    // request; empty for every other request.
    std::string value_name;
    // Where the backend sees them: the bytes the driver wrote back (no more than it reported),
    // and when the request was sent, as a FILETIME (100 ns since 1601, UTC; 0 when not known).
    std::vector<BYTE> output;
    unsigned long long sent = 0;
};

// A message box the library showed, as the tool found it.
struct BoxEntry {
    std::string title;
    std::string text;
};

// What becomes of the library's warning box, which blocks the call until it is answered.
enum class BoxPolicy {
    Answer,  // answer it with OK, as the user would, and keep its title and text
    Leave,   // leave it to the user, and tell when one shows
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
    // SaveState writes it back and lets the file go, until KeepState takes it again. Elsewhere
    // the machine keeps its own state: `reset` is an error. False with the reason when the file
    // cannot be used; `note` hears what the user should know meanwhile (a wait for another run
    // that holds it).
    using Note = std::function<void(const std::string&)>;
    virtual bool KeepState(bool reset, const Note& note, std::string* error) = 0;
    virtual bool SaveState(std::string* error) = 0;
    // Where the state lives, for the user; empty when nowhere.
    virtual std::string StatePath() const = 0;
    // Creates a key of the simulated machine's registry, and a REG_DWORD under it when `name` is
    // not empty; false where the machine is real (its own reg command does that).
    virtual bool AddRegistry(HKEY root, const std::string& path, const std::string& name,
                             DWORD value) = 0;
    // From now on handles every message box the library shows by the policy; `shown` hears of
    // each box as it shows (null: nobody listens). Boxes of the simulated platform never block:
    // it answers them at once and keeps them all the same.
    virtual void WatchBoxes(BoxPolicy policy, std::function<void(const BoxEntry&)> shown) = 0;
    // The boxes answered since the last call, where the backend sees them.
    virtual std::vector<BoxEntry> TakeBoxes() = 0;
    // The library the tool runs, with its version where it carries one: for --version.
    virtual std::string LibraryVersion() const = 0;
};

// The backend of this build.
std::unique_ptr<Backend> MakeBackend();

// Whether a box that the library shows can be seen and answered by someone at this machine: not
// under Wine with its null display driver, which draws nothing.
bool DisplayShowsBoxes();

// Makes an interrupt (Ctrl-C, Ctrl-Break) end the process at once with `status`, the same on
// both builds: on the host in place of SIGINT's own end, under Windows in place of the console's.
void EndOnInterrupt(int status);

// The command that makes the per-user key HKCU\SOFTWARE\Kovo\Padrix exist on this build's
// machine (the library never creates it).
extern const char kCreateUserKeyCommand[];

}  // namespace tacto_tool

#endif

// The host tool's simulated machine kept between runs: its registry, what the simulated driver
// has been told and the shared replay table, in a state file under the user's cache directory.
#ifndef TACTO_TOOLS_STATE_H
#define TACTO_TOOLS_STATE_H

#include <functional>
#include <string>

#include "sim/kovo_filter.h"
#include "sim/machine.h"

namespace tacto_tool {

// Where the state lives: $TACTO_STATE_FILE when it is set (empty: nowhere, every run starts
// from a fresh machine), else $XDG_CACHE_HOME/tacto/host-state, else ~/.cache/tacto/host-state.
// Empty when it lives nowhere; `note` then says why, when the user did not ask for it.
std::string StateFilePath(std::string* note);

// The file's text for the machine, and back. DecodeState checks the whole text before it
// changes the machine: false, the machine untouched and the reason in `error` (naming the
// line), for a text that this tool did not write.
std::string EncodeState(sim::Machine& machine, const sim::KovoFilter& driver);
bool DecodeState(const std::string& text, sim::Machine& machine, sim::KovoFilter& driver,
                 std::string* error);

// One run's hold on the state file. Load takes the file's lock, which two runs at once take in
// turn, so that each sees the other's changes whole; Save writes the file whole or not at all
// (a temporary file renamed over it) and gives the lock up.
class StateFile {
public:
    StateFile() = default;
    ~StateFile();
    StateFile(const StateFile&) = delete;
    StateFile& operator=(const StateFile&) = delete;

    // Takes the lock and, unless `reset`, loads the file into the machine (a missing file is a
    // fresh machine). The library is loaded again afterwards, so that it reads the machine's
    // configuration as a new process does. `waiting` hears that another run holds the lock,
    // before this one waits for it.
    bool Load(const std::string& path, bool reset, sim::Machine& machine, sim::KovoFilter& driver,
              const std::function<void(const std::string&)>& waiting, std::string* error);
    bool Save(sim::Machine& machine, const sim::KovoFilter& driver, std::string* error);
    // Gives the lock up without writing: what the run changes from now on is not kept.
    void Release();
    const std::string& path() const { return path_; }

private:
    std::string path_;
    int lock_ = -1;
};

}  // namespace tacto_tool

#endif

// Other processes for the Wine tests: the peer programs built beside the test program
// (tests/wine/peers/), and the machine-wide configuration they load the DLL with.
#ifndef TACTO_TESTS_WINE_PEER_H
#define TACTO_TESTS_WINE_PEER_H

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace tacto_wine {

// A peer program running as a process of its own, its output read through a pipe.
class Peer {
public:
    // Starts the program beside the test program: Peer("tacto_call", "IOCTL_GetVersion 0").
    Peer(const std::string& program, const std::string& arguments);
    ~Peer();  // ends the process if it still runs
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    bool started() const { return process_ != nullptr; }
    DWORD id() const { return id_; }
    DWORD thread_id() const { return thread_id_; }
    bool running() const { return process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT; }
    // The next line it printed, without its line end; empty when none came within the time.
    std::string read_line(DWORD timeout_ms);
    // Waits for it to end, at most the time; its exit code, or WAIT_TIMEOUT after ending it.
    DWORD finish(DWORD timeout_ms);
    // Everything it printed that no read_line took, with "\n" line ends.
    std::string output() const { return output_; }
    // Its first top-level window of the class, waited for at most the time; null when none
    // came, or when it ended first.
    HWND window(const char* class_name, DWORD timeout_ms) const;

private:
    bool read_available();
    HANDLE process_ = nullptr;
    HANDLE pipe_ = nullptr;
    DWORD id_ = 0;
    DWORD thread_id_ = 0;
    std::string output_;
};

// Sets a value under SOFTWARE\Kovo\Padrix of HKEY_LOCAL_MACHINE, or of another root (a DWORD,
// or none) for the life of the object; afterwards the registry is as it was, keys included.
class ScopedPadrixValue {
public:
    ScopedPadrixValue(const char* name, std::optional<DWORD> value, HKEY root = HKEY_LOCAL_MACHINE);
    ~ScopedPadrixValue();
    ScopedPadrixValue(const ScopedPadrixValue&) = delete;
    ScopedPadrixValue& operator=(const ScopedPadrixValue&) = delete;

private:
    HKEY root_;
    std::string name_;
    std::string created_;  // the first key this object created, or empty
    bool existed_ = false;
    DWORD type_ = 0;
    std::vector<BYTE> data_;
};

}  // namespace tacto_wine

#endif

/*
 * Runs helper programs with their output caught in a pipe, and sets registry values for the length
 * of a scope. Peer gathers what the child prints in output_, but only while read_line or finish is
 * running, as no thread reads in the background. read_line takes lines out of that buffer, and
 * finish adds the rest before it gives the exit code. ScopedPadrixValue notes in its constructor
 * what was there and puts it back in its destructor, so objects on the same value must end in
 * reverse order.
 */
#include "peer.h"

#include <gtest/gtest.h>

namespace tacto_wine {

namespace {

constexpr char kKovo[] = "SOFTWARE\\Kovo";
// How long an ended peer's output is read at most, after the time it was given.
constexpr DWORD kDrainTime = 5000;  // ms
constexpr char kPadrix[] = "SOFTWARE\\Kovo\\Padrix";

std::string ProgramDirectory() {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, sizeof path);
    std::string directory = path;
    return directory.substr(0, directory.find_last_of("\\/") + 1);
}

bool KeyExists(HKEY root, const char* path) {
    HKEY key;
    if (RegOpenKeyExA(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

struct WindowSearch {
    DWORD process;
    const char* class_name;
    HWND found;
};

// Matches by process and class alone, so hidden windows and windows without a title are found too.
BOOL CALLBACK FindWindowOf(HWND window, LPARAM parameter) {
    auto search = reinterpret_cast<WindowSearch*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    if (owner != search->process || lstrcmpA(name, search->class_name) != 0) return TRUE;
    search->found = window;
    return FALSE;
}

}  // namespace

Peer::Peer(const std::string& program, const std::string& arguments) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE write = nullptr;
    if (!CreatePipe(&pipe_, &write, &inherit, 0)) return;
    // Both ends were made inheritable; the child needs only the write end, so the read end is kept
    // from it.
    SetHandleInformation(pipe_, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = write;
    startup.hStdError = write;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    const std::string path = ProgramDirectory() + program + ".exe";
    // The quotes keep a path with spaces together as the child's first argument.
    std::string command = "\"" + path + "\" " + arguments;
    PROCESS_INFORMATION info{};
    if (CreateProcessA(path.c_str(), &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                       &startup, &info)) {
        process_ = info.hProcess;
        id_ = info.dwProcessId;
        thread_id_ = info.dwThreadId;
        CloseHandle(info.hThread);
    } else {
        ADD_FAILURE() << "cannot start " << path << ": " << GetLastError();
    }
    // The child has its own copy by now. Kept here, this one would hold the pipe open after the
    // child's end and pass to peers started later.
    CloseHandle(write);
}

Peer::~Peer() {
    if (process_) {
        // A wait of 0 only asks whether the process still runs.
        if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) TerminateProcess(process_, 1);
        CloseHandle(process_);
    }
    if (pipe_) CloseHandle(pipe_);
}

bool Peer::read_available() {
    DWORD available = 0;
    // Peeking first keeps ReadFile from blocking on an empty pipe. False means nothing to read
    // now, or a pipe whose writers are gone.
    if (!PeekNamedPipe(pipe_, nullptr, 0, nullptr, &available, nullptr) || available == 0) {
        return false;
    }
    std::string chunk(available, '\0');
    DWORD read = 0;
    if (!ReadFile(pipe_, &chunk[0], available, &read, nullptr)) return false;
    for (DWORD i = 0; i < read; ++i) {
        if (chunk[i] != '\r') output_ += chunk[i];  // text-mode line ends, as "\n"
    }
    return read > 0;
}

// A line counts only once its "\n" has come; a part of one stays in output_ for a later call. A
// blank line and a timeout both give an empty string.
std::string Peer::read_line(DWORD timeout_ms) {
    const DWORD start = GetTickCount();
    for (;;) {
        size_t end = output_.find('\n');
        if (end != std::string::npos) {
            std::string line = output_.substr(0, end);
            output_.erase(0, end + 1);
            return line;
        }
        // The clock is looked at only when the pipe has nothing more, so output already waiting is
        // searched even with a timeout of 0.
        if (!read_available()) {
            if (GetTickCount() - start >= timeout_ms) return "";
            Sleep(5);
        }
    }
}

HWND Peer::window(const char* class_name, DWORD timeout_ms) const {
    const DWORD start = GetTickCount();
    for (;;) {
        WindowSearch search{id_, class_name, nullptr};
        EnumWindows(FindWindowOf, reinterpret_cast<LPARAM>(&search));
        // Looked for before the process is checked, so a window found in this look counts whatever
        // the process does next.
        if (search.found) return search.found;
        if (!process_ || WaitForSingleObject(process_, 0) != WAIT_TIMEOUT ||
            GetTickCount() - start >= timeout_ms) {
            return nullptr;
        }
        Sleep(10);
    }
}

DWORD Peer::finish(DWORD timeout_ms) {
    // Never started: no exit code to give.
    if (!process_) return DWORD(-1);
    const DWORD start = GetTickCount();
    while (WaitForSingleObject(process_, 5) == WAIT_TIMEOUT) {
        // The pipe must be emptied while waiting: a child that fills it blocks in its write and
        // would never end.
        read_available();
        if (GetTickCount() - start >= timeout_ms) {
            // WAIT_TIMEOUT becomes the process's exit code, which GetExitCodeProcess gives back
            // below. The endless wait after it lets the loop's next check see the process ended.
            TerminateProcess(process_, WAIT_TIMEOUT);
            WaitForSingleObject(process_, INFINITE);
            ADD_FAILURE() << "peer " << id_ << " did not end in time";
        }
    }
    // What it printed last; bounded as well, against a child of its own that keeps the pipe
    // open and keeps writing.
    while (read_available() && GetTickCount() - start < timeout_ms + kDrainTime) {
    }
    DWORD code = 0;
    GetExitCodeProcess(process_, &code);
    return code;
}

ScopedPadrixValue::ScopedPadrixValue(const char* name, std::optional<DWORD> value, HKEY root)
    : root_(root), name_(name) {
    // Must come before RegCreateKeyExA, which makes every missing level at once. The outermost
    // missing key is noted, since deleting it removes those below: with neither present it is
    // SOFTWARE\Kovo, with only the first present SOFTWARE\Kovo\Padrix.
    if (!KeyExists(root, kKovo))
        created_ = kKovo;
    else if (!KeyExists(root, kPadrix))
        created_ = kPadrix;
    HKEY key;
    if (RegCreateKeyExA(root, kPadrix, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS) {
        ADD_FAILURE() << "cannot create " << kPadrix;
        return;
    }
    // The first query, without a buffer, tells type and size; the second fetches the bytes. They
    // are kept raw, so a value that is not a DWORD comes back unchanged too.
    DWORD size = 0;
    if (RegQueryValueExA(key, name, nullptr, &type_, nullptr, &size) == ERROR_SUCCESS) {
        existed_ = true;
        data_.resize(size);
        RegQueryValueExA(key, name, nullptr, &type_, data_.data(), &size);
    }
    if (value) {
        RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&*value), 4);
    } else {
        // No value asked for means that the tests see it absent, even if the machine has one.
        RegDeleteValueA(key, name);
    }
    RegCloseKey(key);
}

ScopedPadrixValue::~ScopedPadrixValue() {
    // A key made here held nothing before, so there is no old value to write back. Anything else
    // stored below it in the meantime goes with it.
    if (!created_.empty()) {
        RegDeleteTreeA(root_, created_.c_str());  // the key with all below it
        return;
    }
    HKEY key;
    if (RegOpenKeyExA(root_, kPadrix, 0, KEY_WRITE, &key) != ERROR_SUCCESS) return;
    if (existed_) {
        RegSetValueExA(key, name_.c_str(), 0, type_, data_.data(), DWORD(data_.size()));
    } else {
        RegDeleteValueA(key, name_.c_str());
    }
    RegCloseKey(key);
}

}  // namespace tacto_wine

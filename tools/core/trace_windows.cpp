#include "trace_windows.h"

#include <algorithm>
#include <cstring>

#include "trace.h"

namespace tacto_tool {
namespace {

using CreateFileAFunction = HANDLE(WINAPI*)(LPCSTR, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD,
                                            DWORD, HANDLE);
using DeviceIoControlFunction = BOOL(WINAPI*)(HANDLE, DWORD, LPVOID, DWORD, LPVOID, DWORD, LPDWORD,
                                              LPOVERLAPPED);
using CloseHandleFunction = BOOL(WINAPI*)(HANDLE);

// The functions the library's imports pointed at before the redirection.
CreateFileAFunction real_create_file = nullptr;
DeviceIoControlFunction real_device_io_control = nullptr;
CloseHandleFunction real_close_handle = nullptr;

// Handles are those the library opened and has not closed: a request counts only on one of them,
// as the driver only sees those. The library may be called on any thread of the process (its
// replay window runs on the thread that made it), so both are kept under a lock.
std::vector<HANDLE> open_devices;
std::vector<TraceEntry> recorded;
CRITICAL_SECTION lock;

class Locked {
public:
    Locked() { EnterCriticalSection(&lock); }
    ~Locked() { LeaveCriticalSection(&lock); }
};

// The value name that a class-key request's block points to: the library's own buffer of UTF-16
// units, valid while the request runs.
std::string PointedValueName(const TraceEntry& entry) {
    if (!IsClassKeyRequest(entry)) return "";
    DWORD address = 0;
    std::memcpy(&address, entry.input.data() + kClassKeyNameAddressOffset, sizeof address);
    const WCHAR* units = reinterpret_cast<const WCHAR*>(static_cast<ULONG_PTR>(address));
    std::string name;
    for (size_t i = 0; units && i < kClassKeyNameUnits && units[i]; ++i)
        name += units[i] < 0x80 ? char(units[i]) : '?';
    return name;
}

bool IsOpenDevice(HANDLE handle) {
    return std::find(open_devices.begin(), open_devices.end(), handle) != open_devices.end();
}

// Each recording function leaves the last error as the real function left it: the library
// reports it to its caller.
HANDLE WINAPI RecordingCreateFileA(LPCSTR path, DWORD access, DWORD share,
                                   LPSECURITY_ATTRIBUTES security, DWORD disposition, DWORD flags,
                                   HANDLE template_file) {
    HANDLE handle =
        real_create_file(path, access, share, security, disposition, flags, template_file);
    const DWORD error = GetLastError();
    if (handle != INVALID_HANDLE_VALUE) {
        Locked locked;
        open_devices.push_back(handle);
    }
    SetLastError(error);
    return handle;
}

BOOL WINAPI RecordingDeviceIoControl(HANDLE device, DWORD code, LPVOID input, DWORD input_size,
                                     LPVOID output, DWORD output_size, LPDWORD returned,
                                     LPOVERLAPPED overlapped) {
    TraceEntry entry;
    entry.code = code;
    if (input && input_size) {
        const BYTE* bytes = static_cast<const BYTE*>(input);
        entry.input.assign(bytes, bytes + input_size);
    }
    entry.output_size = output_size;
    entry.value_name = PointedValueName(entry);
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    entry.sent = (static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    const BOOL done = real_device_io_control(device, code, input, input_size, output, output_size,
                                             returned, overlapped);
    const DWORD error = GetLastError();
    // The reply as far as the driver reported it: the caller's buffer beyond holds what it held.
    if (done && output && returned) {
        const BYTE* bytes = static_cast<const BYTE*>(output);
        entry.output.assign(bytes, bytes + std::min(*returned, output_size));
    }
    Locked locked;
    if (IsOpenDevice(device)) {
        entry.succeeded = done != FALSE;
        entry.error = done ? ERROR_SUCCESS : error;
        recorded.push_back(std::move(entry));
    }
    SetLastError(error);
    return done;
}

BOOL WINAPI RecordingCloseHandle(HANDLE handle) {
    const BOOL closed = real_close_handle(handle);
    const DWORD error = GetLastError();
    Locked locked;
    open_devices.erase(std::remove(open_devices.begin(), open_devices.end(), handle),
                       open_devices.end());
    SetLastError(error);
    return closed;
}

struct Redirection {
    const char* name;
    void* recording;
    void** real;
    DWORD* slot = nullptr;  // the library's import address entry
};

// Replaces one import address entry; the page is made writable for the write only.
bool Patch(DWORD* slot, void* function) {
    DWORD protection = 0;
    if (!VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection)) return false;
    *slot = reinterpret_cast<DWORD>(function);
    VirtualProtect(slot, sizeof *slot, protection, &protection);
    FlushInstructionCache(GetCurrentProcess(), slot, sizeof *slot);
    return true;
}

}  // namespace

bool RecordLibraryRequests(HMODULE library) {
    InitializeCriticalSection(&lock);
    if (!library) return false;
    Redirection redirections[] = {
        {"CreateFileA", reinterpret_cast<void*>(&RecordingCreateFileA),
         reinterpret_cast<void**>(&real_create_file)},
        {"DeviceIoControl", reinterpret_cast<void*>(&RecordingDeviceIoControl),
         reinterpret_cast<void**>(&real_device_io_control)},
        {"CloseHandle", reinterpret_cast<void*>(&RecordingCloseHandle),
         reinterpret_cast<void**>(&real_close_handle)},
    };
    auto image = reinterpret_cast<BYTE*>(library);
    auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(image);
    auto nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(image + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (!directory.VirtualAddress) return false;
    // The import names (OriginalFirstThunk) run beside the addresses the loader filled in
    // (FirstThunk), one entry each.
    for (auto descriptor =
             reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(image + directory.VirtualAddress);
         descriptor->Name; ++descriptor) {
        const char* dll = reinterpret_cast<const char*>(image + descriptor->Name);
        if (lstrcmpiA(dll, "KERNEL32.dll") != 0 || !descriptor->OriginalFirstThunk) continue;
        auto names =
            reinterpret_cast<const IMAGE_THUNK_DATA32*>(image + descriptor->OriginalFirstThunk);
        auto addresses = reinterpret_cast<IMAGE_THUNK_DATA32*>(image + descriptor->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++addresses) {
            if (IMAGE_SNAP_BY_ORDINAL32(names->u1.Ordinal)) continue;
            auto import =
                reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(image + names->u1.AddressOfData);
            for (auto& redirection : redirections) {
                if (std::strcmp(reinterpret_cast<const char*>(import->Name), redirection.name) == 0)
                    redirection.slot = reinterpret_cast<DWORD*>(&addresses->u1.Function);
            }
        }
    }
    for (const auto& redirection : redirections) {
        if (!redirection.slot) return false;
    }
    for (auto& redirection : redirections) {
        *redirection.real = reinterpret_cast<void*>(*redirection.slot);
        if (!Patch(redirection.slot, redirection.recording)) return false;
    }
    return true;
}

std::vector<TraceEntry> TakeRecordedRequests() {
    std::vector<TraceEntry> taken;
    Locked locked;
    taken.swap(recorded);
    return taken;
}

}  // namespace tacto_tool

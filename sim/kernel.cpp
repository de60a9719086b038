// Simulated kernel and user services: the thread's last error, the virtual clock, process and
// thread ids, the heap, text functions, string resources, formatting, interlocked operations and
// loading of system libraries at run time.
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>

#include "sim/machine.h"
#include "sim/platform_internal.h"

using sim::Machine;

namespace {

// Each host thread has its own value, starting at ERROR_SUCCESS, so a failure in one thread does
// not disturb another's GetLastError.
thread_local DWORD last_error = ERROR_SUCCESS;

// Code page 1252, the ANSI code page of Western Windows, at 0x80 to 0x9F; elsewhere it is
// Latin-1. Undefined bytes map to themselves, as MultiByteToWideChar does.
const char16_t kCp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Callers get this function through GetProcAddress. Its fault is looked up under the Windows name,
// without the Sim prefix.
BOOL WINAPI SimWTSRegisterSessionNotification(HWND window, DWORD flags) {
    Machine& machine = Machine::current();
    if (DWORD error = machine.faults.check("WTSRegisterSessionNotification")) {
        SetLastError(error);
        return FALSE;
    }
    machine.record_session_registration(window, flags);
    return TRUE;
}

// The handle that LoadLibraryA gives for the Terminal Services library.
HMODULE const kWtsApiModule = reinterpret_cast<HMODULE>(0x70000000);

}  // namespace

DWORD WINAPI GetLastError(void) { return last_error; }

void WINAPI SetLastError(DWORD error) { last_error = error; }

void WINAPI Sleep(DWORD milliseconds) { Machine::current().sleep(milliseconds); }

DWORD WINAPI GetTickCount(void) { return Machine::current().now(); }

DWORD WINAPI GetCurrentProcessId(void) { return Machine::current().current_process(); }

// The kernel's thread id differs between live host threads, while the process id above is whatever
// the machine says is current.
DWORD WINAPI GetCurrentThreadId(void) { return DWORD(syscall(SYS_gettid)); }

// The allocation flags are ignored; only the size reaches the simulated heap.
HGLOBAL WINAPI GlobalAlloc(UINT, SIZE_T bytes) {
    Machine& machine = Machine::current();
    if (DWORD error = machine.faults.check("GlobalAlloc")) {
        SetLastError(error);
        return nullptr;
    }
    void* block = machine.heap.allocate(bytes);
    if (!block) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return block;
}

HGLOBAL WINAPI GlobalFree(HGLOBAL memory) {
    // Null means success here: freeing null succeeds, and a block that the heap does not recognise
    // is handed back with ERROR_INVALID_HANDLE.
    if (!memory || Machine::current().heap.free(memory)) return nullptr;
    SetLastError(ERROR_INVALID_HANDLE);
    return memory;
}

int WINAPI lstrlenA(LPCSTR text) { return text ? int(strlen(text)) : 0; }

LPSTR WINAPI lstrcpyA(LPSTR destination, LPCSTR source) {
    if (!destination || !source) return nullptr;
    return strcpy(destination, source);
}

int WINAPI MultiByteToWideChar(UINT, DWORD, LPCSTR text, int textBytes, LPWSTR wide,
                               int wideChars) {
    if (!text || textBytes == 0 || wideChars < 0 || (wideChars > 0 && !wide)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // A negative length means zero-terminated text, and the terminator is counted: "abc" with -1
    // gives 4, with 3 gives 3 and no terminator is written.
    int count = textBytes < 0 ? int(strlen(text)) + 1 : textBytes;
    // A zero wideChars is a size query: the needed count is returned and nothing is written.
    if (wideChars == 0) return count;
    if (wideChars < count) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    for (int i = 0; i < count; ++i) {
        // Plain char may be signed, so the byte is made unsigned before the range test and the
        // table index.
        BYTE c = BYTE(text[i]);
        // Each byte becomes exactly one unit, which is why count serves both sides: 0x80 takes
        // entry 0, 0x20AC, while 0xE9 stays 0x00E9.
        wide[i] = (c >= 0x80 && c < 0xA0) ? kCp1252High[c - 0x80] : char16_t(c);
    }
    return count;
}

HMODULE WINAPI LoadLibraryA(LPCSTR name) {
    Machine& machine = Machine::current();
    DWORD error = machine.faults.check("LoadLibraryA");
    if (error == ERROR_SUCCESS && name && machine.system_library_exists(name)) {
        // Only a successful load adds a reference; FreeLibrary takes it back, so the balance shows
        // whether loads and frees match.
        machine.add_system_library_reference(1);
        return kWtsApiModule;
    }
    SetLastError(error ? error : DWORD(ERROR_MOD_NOT_FOUND));
    return nullptr;
}

FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR name) {
    Machine& machine = Machine::current();
    DWORD error = machine.faults.check("GetProcAddress");
    if (error == ERROR_SUCCESS && module == kWtsApiModule && name &&
        strcmp(name, "WTSRegisterSessionNotification") == 0) {
        // The step through void* lets the function pointer change type without a compiler warning
        // about incompatible function types.
        return reinterpret_cast<FARPROC>(
            reinterpret_cast<void*>(&SimWTSRegisterSessionNotification));
    }
    SetLastError(error ? error : DWORD(ERROR_PROC_NOT_FOUND));
    return nullptr;
}

BOOL WINAPI FreeLibrary(HMODULE module) {
    if (module != kWtsApiModule) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    Machine::current().add_system_library_reference(-1);
    return TRUE;
}

BOOL WINAPI GetModuleHandleExA(DWORD flags, LPCSTR, HMODULE* module) {
    // Every address the library hands in lies inside the library itself.
    Machine& machine = Machine::current();
    // The address argument is not examined, but the flag saying that it is an address is required,
    // and the library must be loaded.
    if (!module || !(flags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS) || !machine.library_loaded()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (flags & GET_MODULE_HANDLE_EX_FLAG_PIN) machine.pin_library();
    *module = machine.library_module();
    return TRUE;
}

LONG WINAPI InterlockedCompareExchange(LONG volatile* target, LONG exchange, LONG comparand) {
    // When the exchange fails, the builtin stores the current value in comparand; when it
    // succeeds, comparand already equals the old one. Either way it is the previous value: target
    // 7 with comparand 5 stays 7 and returns 7.
    __atomic_compare_exchange_n(target, &comparand, exchange, false, __ATOMIC_SEQ_CST,
                                __ATOMIC_SEQ_CST);
    return comparand;
}

LONG WINAPI InterlockedExchange(LONG volatile* target, LONG value) {
    return __atomic_exchange_n(target, value, __ATOMIC_SEQ_CST);
}

LONG WINAPI InterlockedIncrement(LONG volatile* target) {
    // The result is the value after the addition, whereas InterlockedExchange returns the value
    // before.
    return __atomic_add_fetch(target, 1, __ATOMIC_SEQ_CST);
}

BOOL WINAPI SwitchToThread(void) { return sched_yield() == 0; }

int WINAPI LoadStringA(HINSTANCE module, UINT id, LPSTR buffer, int bufferMax) {
    Machine& machine = Machine::current();
    if (!buffer || bufferMax <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // The buffer is emptied before anything can fail, so a caller that ignores the result still
    // reads a terminated string.
    buffer[0] = '\0';
    DWORD error = machine.faults.check("LoadStringA");
    const auto& strings = sim::library_strings();
    auto found = strings.find(id);
    if (error == ERROR_SUCCESS && (module != machine.library_module() || found == strings.end())) {
        error = ERROR_RESOURCE_NAME_NOT_FOUND;
    }
    if (error != ERROR_SUCCESS) {
        SetLastError(error);
        return 0;
    }
    // One place is kept for the terminator: a 10-character string with bufferMax 8 gives 7
    // characters and returns 7. Truncation is not an error.
    int count = std::min(int(found->second.size()), bufferMax - 1);
    memcpy(buffer, found->second.data(), size_t(count));
    buffer[count] = '\0';
    return count;
}

int WINAPIV wsprintfA(LPSTR buffer, LPCSTR format, ...) {
    // wsprintfA writes at most 1024 characters, the terminating zero included.
    char text[1024];
    va_list args;
    va_start(args, format);
    int length = vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (length < 0) return 0;
    // vsnprintf returns the length the full text would have had, so 1500 is brought down to the
    // 1023 characters really in text. Without this the copy would read past the array.
    length = std::min(length, int(sizeof text) - 1);
    // The extra byte is the terminator. The caller's buffer size is not known here, so it must
    // have room for the whole result.
    memcpy(buffer, text, size_t(length) + 1);
    return length;
}

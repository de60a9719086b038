// The simulated machine behind sim/win32.h, as tests and the host tools see it: its registry,
// devices, windows and messages, message boxes, clock, heap, fault injection, processes and
// the loader that calls the library's entry point. Machine::reset() gives a fresh machine.
#ifndef TACTO_SIM_MACHINE_H
#define TACTO_SIM_MACHINE_H

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "sim/win32.h"

namespace sim {

using Bytes = std::vector<BYTE>;

// ---------------------------------------------------------------------------------------------
// Registry: keys by path under HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER, typed values. Paths and
// names compare without regard to case, as on Windows.

struct RegistryValue {
    DWORD type = REG_NONE;
    Bytes data;
};

class Registry {
public:
    Registry();
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // Creates the key and its parents.
    void create_key(HKEY root, const std::string& path);
    bool key_exists(HKEY root, const std::string& path) const;
    // Sets a value, creating the key if needed.
    void set(HKEY root, const std::string& path, const std::string& name, DWORD type, Bytes data);
    void set_dword(HKEY root, const std::string& path, const std::string& name, DWORD value);
    std::optional<RegistryValue> get(HKEY root, const std::string& path,
                                     const std::string& name) const;
    // Makes RegOpenKeyExA of this key fail with ERROR_ACCESS_DENIED when it asks for any of the
    // given rights (KEY_READ, KEY_WRITE or both); 0 lifts the refusal.
    void refuse(HKEY root, const std::string& path, REGSAM rights);

    // How many RegOpenKeyExA calls were made, and how many keys are open now.
    int open_calls() const;
    int open_keys() const;

    // Everything the registry holds, one line per value, for comparing before and after.
    std::string dump() const;
    // Every key (empty ones too) and every value, parents before their subkeys: root, path and,
    // for a value, its name as set; for keeping the registry between runs of a host tool.
    struct Entry {
        HKEY root = nullptr;
        std::string path;
        std::optional<std::pair<std::string, RegistryValue>> value;
    };
    std::vector<Entry> entries() const;

    // The platform side, behind the Reg* functions.
    LSTATUS open(HKEY root, const char* path, REGSAM access, HKEY* key);
    LSTATUS query(HKEY key, const char* name, DWORD* type, BYTE* data, DWORD* size);
    LSTATUS set_value(HKEY key, const char* name, DWORD type, const BYTE* data, DWORD size);
    LSTATUS delete_value(HKEY key, const char* name);
    LSTATUS close(HKEY key);

private:
    struct Key;
    std::shared_ptr<Key> find(HKEY root, const std::string& path) const;
    std::shared_ptr<Key> make(HKEY root, const std::string& path);

    mutable std::mutex mutex_;
    std::shared_ptr<Key> local_machine_, current_user_;
    struct OpenKey {
        std::shared_ptr<Key> key;
        REGSAM access;
    };
    std::map<HKEY, OpenKey> open_;
    ULONG_PTR next_handle_ = 0x1000;
    int open_calls_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Devices by path. CreateFileA of a path that no device answers fails with
// ERROR_FILE_NOT_FOUND, as with no driver loaded.

// How CreateFileA was called.
struct DeviceOpen {
    std::string path;
    DWORD access = 0;
    DWORD share = 0;
    bool security = false;
    DWORD disposition = 0;
    DWORD flags = 0;
    bool template_file = false;
    DWORD process = 0;
};

// One device-control request as the device received it.
struct DeviceRequest {
    std::string path;
    DWORD code = 0;
    Bytes input;  // exactly the bytes that reached the device
    const void* input_pointer = nullptr;
    DWORD output_size = 0;
    const void* output_pointer = nullptr;
    bool overlapped = false;
    DWORD process = 0;
};

// What answers a device path.
class Device {
public:
    virtual ~Device() = default;
    // ERROR_SUCCESS accepts the open; any other value refuses it with that error.
    virtual DWORD open(const DeviceOpen&) { return ERROR_SUCCESS; }
    // Serves one request: writes at most request.output_size bytes to output, sets *returned and
    // gives ERROR_SUCCESS, or gives the error that the caller then finds as its last error.
    virtual DWORD control(const DeviceRequest& request, BYTE* output, DWORD* returned) = 0;
    virtual void close() {}
};

// A device that records every request and answers from a script: queued answers first, then
// the handler if one is set, else success with no reply bytes.
class RecordingDevice : public Device {
public:
    struct Answer {
        DWORD error = ERROR_SUCCESS;
        Bytes reply;
    };
    using Handler = std::function<DWORD(const DeviceRequest&, BYTE* output, DWORD* returned)>;

    void answer(Answer answer);
    // The next `times` requests fail with the error.
    void fail(DWORD error, int times = 1);
    // The next request succeeds and replies with these bytes (cut to the output size).
    void reply(Bytes bytes);
    // Every open fails with the error until refuse_open(ERROR_SUCCESS).
    void refuse_open(DWORD error);
    void set_handler(Handler handler);

    std::vector<DeviceRequest> requests() const;
    void clear();
    int opens() const;
    int closes() const;

    DWORD open(const DeviceOpen&) override;
    DWORD control(const DeviceRequest& request, BYTE* output, DWORD* returned) override;
    void close() override;

private:
    mutable std::mutex mutex_;
    std::vector<DeviceRequest> requests_;
    std::vector<Answer> script_;
    Handler handler_;
    DWORD open_error_ = ERROR_SUCCESS;
    int opens_ = 0;
    int closes_ = 0;
};

class Devices {
public:
    template <class D, class... Args>
    D& plug(const std::string& path, Args&&... args) {
        auto device = std::make_shared<D>(std::forward<Args>(args)...);
        D& ref = *device;
        plug(path, std::move(device));
        return ref;
    }
    void plug(const std::string& path, std::shared_ptr<Device> device);
    void unplug(const std::string& path);
    std::shared_ptr<Device> find(const std::string& path) const;

    // Every CreateFileA of a device path, and the handles that are open now.
    std::vector<DeviceOpen> opens() const;
    int open_handles() const;

    // The platform side, behind CreateFileA, DeviceIoControl and CloseHandle.
    HANDLE open(const DeviceOpen& how, DWORD* error);
    BOOL control(HANDLE handle, DWORD code, LPVOID input, DWORD input_size, LPVOID output,
                 DWORD output_size, LPDWORD returned, LPOVERLAPPED overlapped, DWORD* error);
    // Gives false for a handle that is not a device handle.
    bool close(HANDLE handle);

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<Device>> devices_;  // by lower-case path
    struct Handle {
        std::string path;
        std::shared_ptr<Device> device;
    };
    std::map<HANDLE, Handle> handles_;
    std::vector<DeviceOpen> opens_;
    DWORD next_handle_ = 0x100;
};

// ---------------------------------------------------------------------------------------------
// Windows and messages. Sent messages call the window procedure at once; posted messages wait
// in their queue until dispatch() delivers them. A message posted to no window (null handle)
// lands in the posting thread's own queue. A window can be made to hang, as a program that
// takes no more messages: SendMessageTimeoutA then gives up on it, and its procedure is not
// called. (SendMessageA would wait for it for ever: nothing is to send it one.)

// A window class belongs to the process that registered it, as on Windows.
struct WindowClassInfo {
    std::string name;
    UINT size = 0;
    UINT style = 0;
    WNDPROC procedure = nullptr;
    int class_extra = 0;
    int window_extra = 0;
    HINSTANCE module = nullptr;
    bool icon = false, cursor = false, background = false, menu = false, small_icon = false;
    DWORD process = 0;
};

struct WindowInfo {
    HWND handle = nullptr;
    std::string class_name;
    std::string title;
    DWORD ex_style = 0;
    DWORD style = 0;
    int x = 0, y = 0, width = 0, height = 0;
    HWND parent = nullptr;
    HMENU menu = nullptr;
    HINSTANCE module = nullptr;
    LPVOID param = nullptr;
    WNDPROC procedure = nullptr;
    DWORD process = 0;
    bool visible = false;
    bool hung = false;  // its program takes no messages
};

struct Message {
    HWND window = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD process = 0;  // the process whose queue holds it
};

class Windows {
public:
    // A top-level window of another program, for instance an OEM utility: registers its class
    // (if new) under a module of its own and creates the window.
    HWND create(const std::string& class_name, WNDPROC procedure, const std::string& title = "");

    std::vector<WindowClassInfo> classes() const;
    std::vector<WindowInfo> windows() const;
    std::optional<WindowInfo> window(HWND handle) const;
    int count_of_class(const std::string& class_name) const;

    // Posted messages not yet dispatched, oldest first.
    std::vector<Message> posted() const;
    // Delivers every queued message of every window to its procedure; messages posted to no
    // window are dropped. Gives the number delivered.
    int dispatch();

    // DefWindowProcA: how often it was called, and what it answers (0 unless set).
    int default_procedure_calls() const;
    void set_default_result(LRESULT result);

    // Makes the window's program stop taking messages, or take them again.
    void hang(HWND window, bool hung = true);

    // The platform side, behind the window and message functions.
    ATOM register_class(const WNDCLASSEXA& window_class, DWORD* error);
    bool unregister_class(const char* name, HINSTANCE module);
    HWND create_window(const WindowInfo& info, DWORD* error);
    HWND find(const char* class_name, const char* title) const;
    bool post(const Message& message, DWORD* error);
    // The procedure of a live window, or null.
    WNDPROC procedure_of(HWND window) const;
    bool hung(HWND window) const;
    LRESULT default_procedure();
    bool destroy_window(HWND window);

private:
    mutable std::mutex mutex_;
    int default_calls_ = 0;
    LRESULT default_result_ = 0;
    std::vector<WindowClassInfo> classes_;
    std::vector<WindowInfo> windows_;
    std::vector<Message> queue_;
    DWORD next_handle_ = 0x10000;
};

// ---------------------------------------------------------------------------------------------

struct MessageBoxCall {
    HWND owner = nullptr;
    std::string text;
    std::string caption;
    UINT type = 0;
};

// A platform call made to fail on purpose. Armed for a function name (as in sim/win32.h), it
// lets `skip` calls pass, then fails `count` calls with `error`.
class Faults {
public:
    void arm(const std::string& function, DWORD error, int skip = 0, int count = 1);
    // How often each function was called since the machine was reset.
    int calls(const std::string& function) const;

    // Used by the platform: counts the call and gives the error to fail it with, or 0.
    DWORD check(const char* function);

private:
    struct Armed {
        DWORD error;
        int skip;
        int count;
    };
    mutable std::mutex mutex_;
    std::map<std::string, Armed> armed_;
    std::map<std::string, int> calls_;
};

class Heap {
public:
    int allocations() const;            // successful GlobalAlloc calls
    int outstanding() const;            // blocks not freed yet
    std::vector<SIZE_T> sizes() const;  // sizes of all successful allocations, in order

    // The platform side, behind GlobalAlloc and GlobalFree.
    void* allocate(SIZE_T bytes);
    bool free(void* block);

private:
    mutable std::mutex mutex_;
    std::map<void*, SIZE_T> blocks_;
    std::vector<SIZE_T> sizes_;
};

// ---------------------------------------------------------------------------------------------

class Machine {
public:
    // A fresh machine: empty registry, no devices, windows or message boxes, the clock at 0, no
    // process with the library loaded, the shared section at its start values. The calling test
    // runs as the first process.
    static Machine& reset();
    static Machine& current();

    Registry registry;
    Devices devices;
    Windows windows;
    Faults faults;
    Heap heap;

    std::vector<MessageBoxCall> message_boxes() const;
    // The virtual clock: Sleep advances it; every sleep is recorded.
    DWORD now() const;
    std::vector<DWORD> sleeps() const;

    // The loader. load_library maps the library into the current process (fresh process-wide
    // values on its first load there) and calls the entry point with DLL_PROCESS_ATTACH;
    // unload_library calls it with DLL_PROCESS_DETACH. A pinned library stays loaded.
    void load_library();
    void unload_library();
    bool library_loaded() const;
    bool library_pinned() const;
    HMODULE library_module() const;

    // Processes: the library's process-wide data is per process; its shared section is one.
    DWORD current_process() const;
    DWORD start_process();  // a new process, made current, the library not loaded in it
    void switch_process(DWORD process);

    // System libraries that LoadLibraryA finds; "wtsapi32.dll" is there from the start.
    void remove_system_library(const std::string& name);
    // The calls of WTSRegisterSessionNotification: window and flags.
    std::vector<std::pair<HWND, DWORD>> session_registrations() const;
    int loaded_system_libraries() const;  // LoadLibraryA references not yet freed

    // The library's shared section as every process sees it, for tests that look into it or
    // scribble over it as any process that loads the library can.
    BYTE* shared_data() const;
    size_t shared_data_size() const;

    Machine();
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    // The platform side.
    void record_message_box(const MessageBoxCall& call);
    void sleep(DWORD milliseconds);
    void advance_clock(DWORD milliseconds);  // time that passes in a wait, not a Sleep
    bool system_library_exists(const std::string& name) const;
    void add_system_library_reference(int delta);
    void record_session_registration(HWND window, DWORD flags);
    void pin_library();

private:
    struct Process;
    Process& process();
    mutable std::mutex mutex_;
    std::vector<MessageBoxCall> boxes_;
    DWORD now_ = 0;
    std::vector<DWORD> sleeps_;
    std::vector<std::unique_ptr<Process>> processes_;
    size_t current_ = 0;
    std::vector<std::string> system_libraries_;
    int system_library_refs_ = 0;
    std::vector<std::pair<HWND, DWORD>> session_registrations_;
};

// The library's own string table, as LoadStringA serves it for the library module.
const std::map<UINT, std::string>& library_strings();

}  // namespace sim

#endif

// Simulated windows and messages: window classes, top-level windows, FindWindowA by class,
// sent messages delivered at once, posted messages queued until dispatched, and message boxes.
#include <algorithm>

#include "sim/machine.h"
#include "sim/platform_internal.h"

namespace sim {

namespace {

// The module under which Windows::create registers the classes of other programs.
HINSTANCE const kOtherProgram = reinterpret_cast<HINSTANCE>(0x00400000);

}  // namespace

// Sets up a window of another program by calling register_class and create_window directly, which
// bypasses the fault checks in the Win32 wrappers. The window takes its procedure from the
// registered class, so a second window of the same class name runs the first one's procedure,
// whatever is passed here.
HWND Windows::create(const std::string& class_name, WNDPROC procedure, const std::string& title) {
    WNDCLASSEXA window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = procedure;
    window_class.hInstance = kOtherProgram;
    window_class.lpszClassName = class_name.c_str();
    DWORD error = 0;
    register_class(window_class, &error);  // an existing class of that program is reused
    WindowInfo info;
    info.class_name = class_name;
    info.title = title;
    info.module = kOtherProgram;
    return create_window(info, &error);
}

std::vector<WindowClassInfo> Windows::classes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return classes_;
}

std::vector<WindowInfo> Windows::windows() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return windows_;
}

std::optional<WindowInfo> Windows::window(HWND handle) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& w : windows_) {
        if (w.handle == handle) return w;
    }
    return std::nullopt;
}

// Class names compare without regard to case, and child windows count too, unlike in find.
int Windows::count_of_class(const std::string& class_name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return int(std::count_if(windows_.begin(), windows_.end(), [&](const WindowInfo& w) {
        return lower(w.class_name) == lower(class_name);
    }));
}

std::vector<Message> Windows::posted() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_;
}

// Delivers the messages queued at the moment of the call, in posting order, and gives how many
// reached a procedure.
int Windows::dispatch() {
    std::vector<Message> pending;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Swapping empties the shared queue in one step. A message posted by a procedure below
        // lands in the new queue and waits for the next dispatch, so a window that posts to itself
        // cannot keep this loop running.
        pending.swap(queue_);
    }
    int delivered = 0;
    for (const auto& message : pending) {
        // The lookup happens at delivery, not at posting: a window destroyed in between, even by
        // an earlier message of this batch, has no procedure, and its message is dropped
        // uncounted. So is one posted to a null window.
        WNDPROC procedure = message.window ? procedure_of(message.window) : nullptr;
        if (!procedure) continue;
        // No lock is held here. The procedure may call back into this class, and taking the
        // non-recursive mutex_ twice on one thread would be undefined.
        procedure(message.window, message.message, message.wParam, message.lParam);
        ++delivered;
    }
    return delivered;
}

int Windows::default_procedure_calls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return default_calls_;
}

void Windows::set_default_result(LRESULT result) {
    std::lock_guard<std::mutex> lock(mutex_);
    default_result_ = result;
}

ATOM Windows::register_class(const WNDCLASSEXA& c, DWORD* error) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (c.cbSize != sizeof(WNDCLASSEXA) || !c.lpszClassName || !c.lpfnWndProc) {
        *error = ERROR_INVALID_PARAMETER;
        return 0;
    }
    const DWORD process = GetCurrentProcessId();
    for (const auto& existing : classes_) {
        // A class is identified by name, module and process together, so two modules can each
        // register the same name.
        if (lower(existing.name) == lower(c.lpszClassName) && existing.module == c.hInstance &&
            existing.process == process) {
            *error = ERROR_CLASS_ALREADY_EXISTS;
            return 0;
        }
    }
    WindowClassInfo info;
    info.name = c.lpszClassName;
    info.size = c.cbSize;
    info.style = c.style;
    info.procedure = c.lpfnWndProc;
    info.class_extra = c.cbClsExtra;
    info.window_extra = c.cbWndExtra;
    info.module = c.hInstance;
    info.icon = c.hIcon != nullptr;
    info.cursor = c.hCursor != nullptr;
    info.background = c.hbrBackground != nullptr;
    info.menu = c.lpszMenuName != nullptr;
    info.small_icon = c.hIconSm != nullptr;
    info.process = process;
    classes_.push_back(info);
    // Counted after the insertion, so the first class gets 0xC001 and 0 stays free to mean
    // failure.
    return ATOM(0xC000 + classes_.size());
}

// A null name matches nothing. Windows already made from the class keep their own copy of the
// procedure and still receive messages once it is gone.
bool Windows::unregister_class(const char* name, HINSTANCE module) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = std::find_if(classes_.begin(), classes_.end(), [&](const WindowClassInfo& c) {
        return name && lower(c.name) == lower(name) && c.module == module &&
               c.process == GetCurrentProcessId();
    });
    if (found == classes_.end()) return false;
    classes_.erase(found);
    return true;
}

// Copies the request and fills in what the caller cannot choose: handle, procedure, process and
// visibility. The class must be registered for the same module and the current process.
HWND Windows::create_window(const WindowInfo& request, DWORD* error) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = std::find_if(classes_.begin(), classes_.end(), [&](const WindowClassInfo& c) {
        return lower(c.name) == lower(request.class_name) && c.module == request.module &&
               c.process == GetCurrentProcessId();
    });
    if (found == classes_.end()) {
        *error = ERROR_CANNOT_FIND_WND_CLASS;
        return nullptr;
    }
    WindowInfo info = request;
    info.handle = reinterpret_cast<HWND>(ULONG_PTR(next_handle_));
    // The counter moves on by 2 per window and destroy_window does not wind it back, so a stale
    // handle does not come to name a later window.
    next_handle_ += 2;
    info.procedure = found->procedure;
    info.process = GetCurrentProcessId();
    info.visible = (info.style & 0x10000000u) != 0;  // WS_VISIBLE
    windows_.push_back(info);
    return info.handle;
}

// Gives the earliest created match among windows without a parent. A null class name or title
// leaves that criterion out; the class compares without case, the title exactly.
HWND Windows::find(const char* class_name, const char* title) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& w : windows_) {
        if (w.parent) continue;
        if (class_name && lower(w.class_name) != lower(class_name)) continue;
        if (title && w.title != title) continue;
        return w.handle;
    }
    return nullptr;
}

// A null window is accepted and queued, though dispatch later drops the message; an unknown handle
// fails at once.
bool Windows::post(const Message& message, DWORD* error) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (message.window) {
        auto found = std::find_if(windows_.begin(), windows_.end(),
                                  [&](const WindowInfo& w) { return w.handle == message.window; });
        if (found == windows_.end()) {
            *error = ERROR_INVALID_WINDOW_HANDLE;
            return false;
        }
    }
    queue_.push_back(message);
    return true;
}

WNDPROC Windows::procedure_of(HWND window) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& w : windows_) {
        if (w.handle == window) return w.procedure;
    }
    return nullptr;
}

// An unknown handle changes nothing. The mark matters to SendMessageTimeoutA; SendMessageA and
// dispatch do not look at it.
void Windows::hang(HWND window, bool hung) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& w : windows_) {
        if (w.handle == window) w.hung = hung;
    }
}

bool Windows::hung(HWND window) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& w : windows_) {
        if (w.handle == window) return w.hung;
    }
    return false;
}

LRESULT Windows::default_procedure() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++default_calls_;
    return default_result_;
}

// Drops the record and sends the window no message. What is still queued for it stays there until
// dispatch discards it.
bool Windows::destroy_window(HWND window) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = std::find_if(windows_.begin(), windows_.end(),
                              [&](const WindowInfo& w) { return w.handle == window; });
    if (found == windows_.end()) return false;
    windows_.erase(found);
    return true;
}

}  // namespace sim

using sim::Machine;

ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* windowClass) {
    Machine& machine = Machine::current();
    // A nonzero result is an error ordered for this call: it skips the work and becomes the last
    // error.
    DWORD error = machine.faults.check("RegisterClassExA");
    ATOM atom = 0;
    if (error == ERROR_SUCCESS) {
        if (windowClass) {
            atom = machine.windows.register_class(*windowClass, &error);
        } else {
            error = ERROR_NOACCESS;
        }
    }
    if (!atom) SetLastError(error);
    return atom;
}

BOOL WINAPI UnregisterClassA(LPCSTR className, HINSTANCE module) {
    if (Machine::current().windows.unregister_class(className, module)) return TRUE;
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return FALSE;
}

HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x,
                            int y, int width, int height, HWND parent, HMENU menu, HINSTANCE module,
                            LPVOID param) {
    Machine& machine = Machine::current();
    DWORD error = machine.faults.check("CreateWindowExA");
    HWND window = nullptr;
    if (error == ERROR_SUCCESS) {
        sim::WindowInfo info;
        info.class_name = className ? className : "";
        info.title = windowName ? windowName : "";
        info.ex_style = exStyle;
        info.style = style;
        info.x = x;
        info.y = y;
        info.width = width;
        info.height = height;
        info.parent = parent;
        info.menu = menu;
        info.module = module;
        info.param = param;
        window = machine.windows.create_window(info, &error);
    }
    if (!window) SetLastError(error);
    return window;
}

BOOL WINAPI DestroyWindow(HWND window) {
    if (Machine::current().windows.destroy_window(window)) return TRUE;
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
}

LRESULT WINAPI DefWindowProcA(HWND, UINT, WPARAM, LPARAM) {
    return Machine::current().windows.default_procedure();
}

HWND WINAPI FindWindowA(LPCSTR className, LPCSTR windowName) {
    Machine& machine = Machine::current();
    if (DWORD error = machine.faults.check("FindWindowA")) {
        SetLastError(error);
        return nullptr;
    }
    // Finding nothing gives null without setting the last error, so null alone does not tell a
    // failed call from a missing window.
    return machine.windows.find(className, windowName);
}

BOOL WINAPI PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Machine& machine = Machine::current();
    DWORD error = machine.faults.check("PostMessageA");
    // post runs when no fault is set and writes its own reason into error, so the one SetLastError
    // below serves both failures.
    if (error == ERROR_SUCCESS &&
        machine.windows.post(sim::Message{window, message, wParam, lParam, GetCurrentProcessId()},
                             &error)) {
        return TRUE;
    }
    SetLastError(error);
    return FALSE;
}

namespace {

// The procedure that a message sent by `function` reaches: null, with the last error set, for a
// window that is not there or a send made to fail.
WNDPROC ProcedureToSendTo(const char* function, HWND window) {
    Machine& machine = Machine::current();
    DWORD error = machine.faults.check(function);
    WNDPROC procedure = error ? nullptr : machine.windows.procedure_of(window);
    if (!procedure) SetLastError(error ? error : DWORD(ERROR_INVALID_WINDOW_HANDLE));
    return procedure;
}

}  // namespace

// Zero can be the procedure's answer or a failure. Success does not clear the last error, so a
// caller that must tell them apart clears it beforehand.
LRESULT WINAPI SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WNDPROC procedure = ProcedureToSendTo("SendMessageA", window);
    return procedure ? procedure(window, message, wParam, lParam) : 0;
}

LRESULT WINAPI SendMessageTimeoutA(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT flags, UINT timeout, PDWORD_PTR result) {
    Machine& machine = Machine::current();
    WNDPROC procedure = ProcedureToSendTo("SendMessageTimeoutA", window);
    if (!procedure) return 0;
    if (machine.windows.hung(window)) {
        // A hung program never answers: given up at once when the sender asks to, else when the
        // time is out.
        if (!(flags & SMTO_ABORTIFHUNG)) machine.advance_clock(timeout);
        SetLastError(ERROR_TIMEOUT);
        return 0;
    }
    const DWORD start = machine.now();
    // The procedure runs to its end before the time is checked, so its effects stay even when a
    // timeout is reported. With a timeout of 1000, an answer after 1000 still counts and one after
    // 1001 does not.
    const LRESULT answer = procedure(window, message, wParam, lParam);
    // A program that takes messages but is slow to answer is waited for only when the sender
    // waits for any program that is not hung.
    if (!(flags & SMTO_NOTIMEOUTIFNOTHUNG) && machine.now() - start > timeout) {
        SetLastError(ERROR_TIMEOUT);
        return 0;
    }
    // Reached on success alone: after a failure *result keeps its old value.
    if (result) *result = DWORD_PTR(answer);
    return 1;
}

int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    Machine& machine = Machine::current();
    if (DWORD error = machine.faults.check("MessageBoxA")) {
        SetLastError(error);
        return 0;
    }
    // The call records the box and answers IDOK without waiting for a choice; a fault above leaves
    // no record.
    machine.record_message_box(
        sim::MessageBoxCall{owner, text ? text : "", caption ? caption : "Error", type});
    // The user's own calls while the box is up leave the thread's last error changed.
    SetLastError(ERROR_SUCCESS);
    return IDOK;
}

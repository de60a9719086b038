// Simulated devices: paths that CreateFileA opens, the buffered device-control path of
// DeviceIoControl, and the recording device that tests plug in.
#include <algorithm>

#include "sim/machine.h"
#include "sim/platform_internal.h"

namespace sim {

// ---------------------------------------------------------------------------------------------
// RecordingDevice

void RecordingDevice::answer(Answer answer) {
    // The guard covers a single push, so callers queue answers without holding mutex_, which is
    // not recursive. Entries leave from the front in the order they were added.
    std::lock_guard<std::mutex> lock(mutex_);
    script_.push_back(std::move(answer));
}

// Each failure is its own script entry, so fail(e, 2) followed by reply(b) makes two requests fail
// and the third succeed with b. A count of zero or less queues nothing.
void RecordingDevice::fail(DWORD error, int times) {
    for (int i = 0; i < times; ++i) answer(Answer{error, {}});
}

void RecordingDevice::reply(Bytes bytes) { answer(Answer{ERROR_SUCCESS, std::move(bytes)}); }

// Unlike a scripted answer, this refusal is not used up: it meets every open until it is set back
// to ERROR_SUCCESS.
void RecordingDevice::refuse_open(DWORD error) {
    std::lock_guard<std::mutex> lock(mutex_);
    open_error_ = error;
}

void RecordingDevice::set_handler(Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    handler_ = std::move(handler);
}

std::vector<DeviceRequest> RecordingDevice::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

// Only the recorded requests go; queued answers, the handler, the open refusal and both counters
// stay as they are.
void RecordingDevice::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.clear();
}

int RecordingDevice::opens() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return opens_;
}

int RecordingDevice::closes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return closes_;
}

DWORD RecordingDevice::open(const DeviceOpen&) {
    std::lock_guard<std::mutex> lock(mutex_);
    // A refused open is not counted, so opens() and closes() can be compared to find handles still
    // open.
    if (open_error_ != ERROR_SUCCESS) return open_error_;
    ++opens_;
    return ERROR_SUCCESS;
}

void RecordingDevice::close() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++closes_;
}

DWORD RecordingDevice::control(const DeviceRequest& request, BYTE* output, DWORD* returned) {
    // The handler is copied under the lock and called after its release, so it may itself call
    // requests() or reply() on this device without deadlocking.
    Handler handler;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Recording comes before the answer is chosen, so requests that fail are in the log too.
        requests_.push_back(request);
        // The script takes precedence over the handler, and each request uses up one entry.
        if (!script_.empty()) {
            Answer next = std::move(script_.front());
            script_.erase(script_.begin());
            if (next.error != ERROR_SUCCESS) return next.error;
            // A reply longer than the caller's buffer is cut without an error: 10 bytes for an
            // output_size of 4 gives 4.
            DWORD count = std::min<DWORD>(DWORD(next.reply.size()), request.output_size);
            std::copy_n(next.reply.begin(), count, output);
            *returned = count;
            return ERROR_SUCCESS;
        }
        handler = handler_;
    }
    if (handler) return handler(request, output, returned);
    // With neither script nor handler the request succeeds and *returned keeps the caller's value,
    // which Devices::control has set to 0.
    return ERROR_SUCCESS;
}

// ---------------------------------------------------------------------------------------------
// Devices

void Devices::plug(const std::string& path, std::shared_ptr<Device> device) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Keys are lower-cased here and in each lookup, so paths match whatever their case. Plugging
    // at a path in use replaces its device for later opens; existing handles keep the old one.
    devices_[lower(path)] = std::move(device);
}

void Devices::unplug(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Handles already open hold their own shared_ptr, so they go on working after the path is
    // gone.
    devices_.erase(lower(path));
}

std::shared_ptr<Device> Devices::find(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = devices_.find(lower(path));
    return found == devices_.end() ? nullptr : found->second;
}

std::vector<DeviceOpen> Devices::opens() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return opens_;
}

int Devices::open_handles() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return int(handles_.size());
}

HANDLE Devices::open(const DeviceOpen& how, DWORD* error) {
    std::shared_ptr<Device> device;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The attempt is logged before the lookup, so opens() also lists unknown paths and refused
        // opens.
        opens_.push_back(how);
        auto found = devices_.find(lower(how.path));
        if (found == devices_.end()) {
            *error = ERROR_FILE_NOT_FOUND;
            return INVALID_HANDLE_VALUE;
        }
        device = found->second;
    }
    // The device is asked outside the table's lock, so its code may use this table; the local
    // shared_ptr keeps it alive if it is unplugged meanwhile.
    if (DWORD refused = device->open(how)) {
        *error = refused;
        return INVALID_HANDLE_VALUE;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // Handle values advance by 4, as Windows handles are multiples of 4, and a closed value is not
    // put back for reuse.
    HANDLE handle = reinterpret_cast<HANDLE>(ULONG_PTR(next_handle_));
    next_handle_ += 4;
    handles_[handle] = Handle{how.path, device};
    return handle;
}

BOOL Devices::control(HANDLE handle, DWORD code, LPVOID input, DWORD input_size, LPVOID output,
                      DWORD output_size, LPDWORD returned, LPOVERLAPPED overlapped, DWORD* error) {
    // A copy of the entry, not a reference: another thread may close the handle during the
    // request, and the copy keeps the device alive until it ends.
    Handle target;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto found = handles_.find(handle);
        if (found == handles_.end()) {
            *error = ERROR_INVALID_HANDLE;
            return FALSE;
        }
        target = found->second;
    }
    // The I/O manager probes the caller's buffers before the driver sees the request.
    if ((input_size && !input) || (output_size && !output) || !returned) {
        *error = ERROR_NOACCESS;
        return FALSE;
    }
    DeviceRequest request;
    request.path = target.path;
    request.code = code;
    const BYTE* bytes = static_cast<const BYTE*>(input);
    if (input_size) request.input.assign(bytes, bytes + input_size);
    // The raw addresses are kept beside the copied input, so that a device or a test can see which
    // buffers the caller passed.
    request.input_pointer = input;
    request.output_size = output_size;
    request.output_pointer = output;
    request.overlapped = overlapped != nullptr;
    request.process = GetCurrentProcessId();

    // The driver writes into a system buffer; only the bytes it reports reach the caller.
    Bytes system_buffer(output_size);
    DWORD count = 0;
    DWORD status = target.device->control(request, system_buffer.data(), &count);
    *returned = 0;
    // On failure the caller's output buffer is untouched and its byte count is already 0.
    if (status != ERROR_SUCCESS) {
        *error = status;
        return FALSE;
    }
    // A device that reports more than the buffer holds is held to output_size; otherwise the copy
    // would run past both buffers.
    count = std::min(count, output_size);
    std::copy_n(system_buffer.begin(), count, static_cast<BYTE*>(output));
    *returned = count;
    return TRUE;
}

bool Devices::close(HANDLE handle) {
    // Erasing the entry under the lock before telling the device means that of two closes of one
    // handle only the first reaches it; the second returns false.
    std::shared_ptr<Device> device;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto found = handles_.find(handle);
        if (found == handles_.end()) return false;
        device = found->second.device;
        handles_.erase(found);
    }
    device->close();
    return true;
}

}  // namespace sim

using sim::Machine;

HANDLE WINAPI CreateFileA(LPCSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                          DWORD disposition, DWORD flags, HANDLE templateFile) {
    Machine& machine = Machine::current();
    DWORD error = machine.faults.check("CreateFileA");
    // This has to precede building the DeviceOpen, whose path is made from the pointer and cannot
    // come from null. An injected fault keeps priority.
    if (error == ERROR_SUCCESS && !path) error = ERROR_INVALID_PARAMETER;
    HANDLE handle = INVALID_HANDLE_VALUE;
    if (error == ERROR_SUCCESS) {
        sim::DeviceOpen how{path,
                            access,
                            share,
                            security != nullptr,
                            disposition,
                            flags,
                            templateFile != nullptr,
                            GetCurrentProcessId()};
        handle = machine.devices.open(how, &error);
    }
    // The last error is written only on failure, so a successful open leaves the thread's earlier
    // value in place.
    if (handle == INVALID_HANDLE_VALUE) SetLastError(error);
    return handle;
}

BOOL WINAPI DeviceIoControl(HANDLE device, DWORD code, LPVOID input, DWORD inputSize, LPVOID output,
                            DWORD outputSize, LPDWORD bytesReturned, LPOVERLAPPED overlapped) {
    Machine& machine = Machine::current();
    // An injected fault ends the call before any device is reached, so such a request is missing
    // from the device's own log.
    DWORD error = machine.faults.check("DeviceIoControl");
    BOOL ok = FALSE;
    if (error == ERROR_SUCCESS) {
        ok = machine.devices.control(device, code, input, inputSize, output, outputSize,
                                     bytesReturned, overlapped, &error);
    }
    if (!ok) SetLastError(error);
    return ok;
}

BOOL WINAPI CloseHandle(HANDLE handle) {
    Machine& machine = Machine::current();
    // A failed close still releases the handle: the device is not left open by the fault.
    bool closed = machine.devices.close(handle);
    // The fault is consulted only when the handle was open; an unknown handle gives
    // ERROR_INVALID_HANDLE regardless.
    DWORD error = closed ? machine.faults.check("CloseHandle") : DWORD(ERROR_INVALID_HANDLE);
    if (error != ERROR_SUCCESS) {
        SetLastError(error);
        return FALSE;
    }
    return TRUE;
}

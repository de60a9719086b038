// The simulated Kovo filter driver: the model behind both device paths, the caller's memory read
// safely (a bad address in a block is an answer, not a crash), and the links.
#include "sim/kovo_filter.h"

#include <sys/uio.h>
#include <unistd.h>

#include "sim/platform_internal.h"

namespace sim {

namespace {

// An entry's position here is its device number, the same index that selects a flag in linked_ and
// that the model receives, so the order must match the model's numbering.
const char* const kPaths[KOVO_DEVICES] = {KovoFilter::kPdfiltr, KovoFilter::kPdhfiltr};

// The device index of a path; KOVO_DEVICES for a path the filter does not serve.
uint32_t DeviceOf(const std::string& path) {
    // Both sides are lowered, so a path matches in any case; "\\.\PDFILTR" gives 0, as kPdfiltr
    // itself does.
    for (uint32_t device = 0; device < KOVO_DEVICES; ++device) {
        if (lower(path) == lower(kPaths[device])) return device;
    }
    return KOVO_DEVICES;
}

}  // namespace

KovoFilter::KovoFilter() : model_(std::make_unique<KovoModel>()) {
    // The model hands this pointer back as the context of SetLink and Milliseconds, which cast it
    // to KovoFilter, so the object has to stay at one address.
    const KovoHost host{this, &KovoFilter::ReadCaller, &KovoFilter::SetLink,
                        &KovoFilter::Milliseconds};
    kovo_model_init(model_.get(), &host);
}

KovoFilter::~KovoFilter() = default;

// One filter serves both paths, so they share one request log, one script and one set of settings.
std::shared_ptr<KovoFilter> KovoFilter::plug(Machine& machine) {
    auto filter = std::make_shared<KovoFilter>();
    // The lambda holds a reference, so the machine must outlive any request that reads the clock.
    filter->set_clock([&machine] { return uint32_t(machine.now()); });
    for (const char* path : kPaths) machine.devices.plug(path, filter);
    return filter;
}

std::vector<KovoFilter::Request> KovoFilter::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Request> requests;
    for (uint32_t i = 0; i < model_->log_count; ++i) {
        const KovoRecord& record = model_->log[i];
        Request r;
        r.path = record.device < KOVO_DEVICES ? kPaths[record.device] : "";
        r.code = record.code;
        // At most KOVO_MAX_INPUT bytes are copied, even where input_length is larger, so input can
        // be shorter than the recorded length.
        r.input.assign(record.input,
                       record.input + std::min<uint32_t>(record.input_length, KOVO_MAX_INPUT));
        r.output_size = record.output_length;
        r.process = record.process;
        r.status = record.status;
        r.name.assign(record.name, record.name + record.name_units);
        requests.push_back(std::move(r));
    }
    return requests;
}

void KovoFilter::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    kovo_model_clear_log(model_.get());
}

// The count must not be negative: the cast would turn -1 into 4294967295.
void KovoFilter::fail(DWORD error, int times) {
    std::lock_guard<std::mutex> lock(mutex_);
    kovo_model_fail(model_.get(), error, uint32_t(times));
}

void KovoFilter::reply(const Bytes& bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    kovo_model_reply(model_.get(), bytes.data(), uint32_t(bytes.size()));
}

// Only open() looks at the flag, so a handle that is already open keeps working through control().
// An unknown path changes nothing.
void KovoFilter::drop_link(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    uint32_t device = DeviceOf(path);
    if (device < KOVO_DEVICES) linked_[device] = false;
}

void KovoFilter::restore_link(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    uint32_t device = DeviceOf(path);
    if (device < KOVO_DEVICES) linked_[device] = true;
}

// The links are not set here; the model changes them through SetLink, which runs under this lock.
void KovoFilter::reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    kovo_model_reset(model_.get());
}

Bytes KovoFilter::save_settings() const {
    std::lock_guard<std::mutex> lock(mutex_);
    Bytes image(KOVO_SETTINGS_IMAGE_SIZE);
    kovo_model_save_settings(model_.get(), image.data());
    return image;
}

bool KovoFilter::load_settings(const Bytes& image) {
    std::lock_guard<std::mutex> lock(mutex_);
    return kovo_model_load_settings(model_.get(), image.data(), uint32_t(image.size())) == KOVO_OK;
}

bool KovoFilter::play(const Bytes& image) {
    std::lock_guard<std::mutex> lock(mutex_);
    return kovo_model_play(model_.get(), image.data(), uint32_t(image.size())) == KOVO_OK;
}

void KovoFilter::stop_playing() {
    std::lock_guard<std::mutex> lock(mutex_);
    kovo_model_stop_playing(model_.get());
}

// The bytes are copied out before the lock is released, so the caller's image does not change with
// later calls.
Bytes KovoFilter::playing(uint32_t* started) const {
    std::lock_guard<std::mutex> lock(mutex_);
    uint32_t length = 0;
    const uint8_t* image = kovo_model_playing(model_.get(), &length, started);
    return image ? Bytes(image, image + length) : Bytes();
}

bool KovoFilter::resume(const Bytes& image, uint32_t started) {
    std::lock_guard<std::mutex> lock(mutex_);
    return kovo_model_resume(model_.get(), image.data(), uint32_t(image.size()), started) ==
           KOVO_OK;
}

// The function runs with mutex_ held, so it must not call back into this filter: the mutex is not
// recursive and the call would deadlock.
void KovoFilter::set_clock(std::function<uint32_t()> milliseconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    clock_ = std::move(milliseconds);
}

DWORD KovoFilter::open(const DeviceOpen& how) {
    std::lock_guard<std::mutex> lock(mutex_);
    uint32_t device = DeviceOf(how.path);
    // The range test comes first, so an unknown path never indexes past the end of linked_.
    return device < KOVO_DEVICES && linked_[device] ? DWORD(ERROR_SUCCESS)
                                                    : DWORD(ERROR_FILE_NOT_FOUND);
}

// The lock spans the whole model call, which serialises requests from both paths; the callbacks
// below therefore must not take it again.
DWORD KovoFilter::control(const DeviceRequest& request, BYTE* output, DWORD* returned) {
    std::lock_guard<std::mutex> lock(mutex_);
    KovoRequest r{
        DeviceOf(request.path),         request.code, request.process,    request.input.data(),
        uint32_t(request.input.size()), output,       request.output_size};
    // Starting from 0 gives *returned a defined value even if the model fails without setting a
    // count.
    uint32_t count = 0;
    DWORD status = kovo_model_control(model_.get(), &r, &count);
    *returned = count;
    return status;
}

uint32_t KovoFilter::ReadCaller(void*, uint32_t, uint32_t address, void* into, uint32_t size) {
    // Every simulated process lives in this one: read our own memory, through the kernel so
    // that an address nothing is mapped at fails instead of faulting.
    iovec local{into, size};
    // The 32-bit address is widened to a host pointer, so only memory below 4 GiB can be named.
    iovec remote{reinterpret_cast<void*>(uintptr_t(address)), size};
    ssize_t count = process_vm_readv(getpid(), &local, 1, &remote, 1, 0);
    // A failed read gives -1 and a partial one a smaller count; for a size of 64, both -1 and 40
    // become KOVO_NO_ACCESS.
    return count == ssize_t(size) ? uint32_t(KOVO_OK) : uint32_t(KOVO_NO_ACCESS);
}

uint32_t KovoFilter::Milliseconds(void* context) {
    // Called by the model while the filter's lock is held.
    const auto& clock = static_cast<KovoFilter*>(context)->clock_;
    // Until set_clock is called, time stands at 0.
    return clock ? clock() : 0;
}

// The index is not checked here, so the model must pass a device below KOVO_DEVICES.
void KovoFilter::SetLink(void* context, uint32_t device, int present) {
    // Called by the model while the filter's lock is held.
    static_cast<KovoFilter*>(context)->linked_[device] = present != 0;
}

}  // namespace sim

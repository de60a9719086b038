// The simulated machine: one per test, made fresh by Machine::reset(). Holds the parts that no
// single group of platform functions owns: processes and the loader, the clock, message boxes,
// system libraries, fault injection and the heap.
#include "sim/machine.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "sim/platform_internal.h"

// The library's entry point, called by the loader.
extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved);

// The library keeps its process-wide values in section tacto_process and its table shared by
// all processes in section tacto_shared (see core/platform.h); the linker marks their bounds.
extern "C" {
// The bounds are weak so that a program without the section still links: they are then null, and
// the section counts as empty.
extern BYTE __start_tacto_process[] __attribute__((weak));
extern BYTE __stop_tacto_process[] __attribute__((weak));
extern BYTE __start_tacto_shared[] __attribute__((weak));
extern BYTE __stop_tacto_shared[] __attribute__((weak));
}

namespace sim {

namespace {

// A made-up token that is handed to DllMain and to callers. Nothing here reads through it.
HMODULE const kLibraryModule = reinterpret_cast<HMODULE>(0x10000000);
constexpr DWORD kFirstProcess = 1000;
constexpr BYTE kUnwrittenHeapByte = 0xCD;  // what a new heap block holds before it is written

// A view of live memory that the library itself uses. It owns nothing, so write() changes the
// library's variables in place.
struct Section {
    BYTE* begin;
    BYTE* end;
    size_t size() const { return size_t(end - begin); }
    Bytes read() const { return Bytes(begin, end); }
    // Copies as many bytes as it is given and does not look at end, so bytes must be a snapshot of
    // this same section.
    void write(const Bytes& bytes) const { std::copy(bytes.begin(), bytes.end(), begin); }
};

Section process_section() { return {__start_tacto_process, __stop_tacto_process}; }
Section shared_section() { return {__start_tacto_shared, __stop_tacto_shared}; }

// The sections as the image holds them, before any code of the library ran.
const Bytes& pristine_process_data() {
    // Taken at the first call and kept until the program ends, so that call must come before the
    // library changes its data. The constructor and reset() both see to that.
    static const Bytes bytes = process_section().read();
    return bytes;
}
const Bytes& pristine_shared_data() {
    static const Bytes bytes = shared_section().read();
    return bytes;
}

// Null until the first reset(). A static inside a function is built on first use, so code that
// runs during static initialization can reach it too.
std::unique_ptr<Machine>& machine_slot() {
    static std::unique_ptr<Machine> machine;
    return machine;
}

}  // namespace

std::string lower(const std::string& text) {
    std::string result = text;
    // std::tolower is undefined for negative values other than EOF, and a plain char above 127 may
    // be negative, hence the cast.
    for (char& c : result) c = char(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

std::string hex(const Bytes& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (BYTE b : bytes) {
        // High half first: 0xCD gives digits[12] and digits[13], so "cd".
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

const std::map<UINT, std::string>& library_strings() {
    static const std::map<UINT, std::string> strings = {
#define TACTO_STRING(id, text) {id, text},
#include "resources/strings.inc"
#undef TACTO_STRING
    };
    return strings;
}

// ---------------------------------------------------------------------------------------------
// Faults

void Faults::arm(const std::string& function, DWORD error, int skip, int count) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Replaces an earlier arming of the same function, including what was left of its skip and
    // count. The call counter goes on undisturbed.
    armed_[function] = Armed{error, skip, count};
}

int Faults::calls(const std::string& function) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = calls_.find(function);
    return found == calls_.end() ? 0 : found->second;
}

DWORD Faults::check(const char* function) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Counted before the decision, so calls() includes the calls that are made to fail.
    ++calls_[function];
    auto found = armed_.find(function);
    if (found == armed_.end()) return ERROR_SUCCESS;
    Armed& armed = found->second;
    // With skip 1 and count 2, call 1 passes and lowers skip to 0, calls 2 and 3 fail, and call 4
    // passes because the entry is gone.
    if (armed.skip > 0) {
        --armed.skip;
        return ERROR_SUCCESS;
    }
    // Copied first, because the erase below destroys the entry that armed refers to.
    DWORD error = armed.error;
    if (--armed.count <= 0) armed_.erase(found);
    return error;
}

// ---------------------------------------------------------------------------------------------
// Heap

int Heap::allocations() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // sizes_ never shrinks, so freed blocks still count here. outstanding() uses blocks_, which
    // free() reduces.
    return int(sizes_.size());
}

int Heap::outstanding() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return int(blocks_.size());
}

std::vector<SIZE_T> Heap::sizes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return sizes_;
}

void* Heap::allocate(SIZE_T bytes) {
    // malloc(0) may return null, which would look like a failed allocation. One byte is requested
    // instead, while the recorded size stays 0.
    void* block = std::malloc(bytes ? bytes : 1);
    if (!block) return nullptr;
    // Fixed memory comes with whatever it held before: fill it, so that a byte the caller
    // forgets to write does not happen to read as zero.
    std::memset(block, kUnwrittenHeapByte, bytes);
    std::lock_guard<std::mutex> lock(mutex_);
    blocks_[block] = bytes;
    sizes_.push_back(bytes);
    return block;
}

bool Heap::free(void* block) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A null pointer, a foreign one or a block already freed is not in the map, so it gives
        // false and never reaches std::free.
        if (!blocks_.erase(block)) return false;
    }
    // Comes after the erase: once released, the address may be given to another thread's
    // allocate(), whose new entry a later erase would remove.
    std::free(block);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Machine

struct Machine::Process {
    DWORD id;
    Bytes data;  // the library's process-wide data while another process is current
    // How often this process holds the library. The entry point runs when this goes from 0 to 1
    // and when it returns to 0.
    int loads = 0;
    bool pinned = false;
};

Machine::Machine() : system_libraries_{"wtsapi32.dll"} {
    // No process has the library loaded yet: both sections start as the image holds them.
    process_section().write(pristine_process_data());
    shared_section().write(pristine_shared_data());
    processes_.push_back(
        std::make_unique<Process>(Process{kFirstProcess, pristine_process_data()}));
}

// Defined here because the header only declares Process, and destroying the unique_ptrs needs the
// full type.
Machine::~Machine() = default;

Machine& Machine::reset() {
    pristine_process_data();
    pristine_shared_data();
    // The old machine goes before the new one is built, so the two never overlap. References to it
    // or its members are dead from here on.
    machine_slot().reset();
    machine_slot() = std::make_unique<Machine>();
    return *machine_slot();
}

Machine& Machine::current() {
    if (!machine_slot()) reset();
    return *machine_slot();
}

// Processes are held by pointer, so this reference stays good when start_process() makes the
// vector grow.
Machine::Process& Machine::process() { return *processes_[current_]; }

std::vector<MessageBoxCall> Machine::message_boxes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return boxes_;
}

DWORD Machine::now() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return now_;
}

std::vector<DWORD> Machine::sleeps() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return sleeps_;
}

void Machine::load_library() {
    Process& p = process();
    if (p.loads++ > 0) return;  // already mapped: the entry point is not called again
    // Must precede DllMain, which may already set process-wide values. The shared section is left
    // alone, since another process may be using it.
    process_section().write(pristine_process_data());
    DllMain(kLibraryModule, DLL_PROCESS_ATTACH, nullptr);
}

void Machine::unload_library() {
    Process& p = process();
    // A pinned library keeps its count too, so further unloads change nothing.
    if (p.loads == 0 || p.pinned) return;
    if (--p.loads > 0) return;
    DllMain(kLibraryModule, DLL_PROCESS_DETACH, nullptr);
    // The shared values last as long as one process has the library. If 1000 and 1004 both loaded
    // it, unloading in 1000 keeps them and unloading in 1004 then restores the start values.
    bool anywhere = std::any_of(processes_.begin(), processes_.end(),
                                [](const auto& other) { return other->loads > 0; });
    if (!anywhere) shared_section().write(pristine_shared_data());
}

bool Machine::library_loaded() const { return processes_[current_]->loads > 0; }

bool Machine::library_pinned() const { return processes_[current_]->pinned; }

HMODULE Machine::library_module() const { return kLibraryModule; }

DWORD Machine::current_process() const { return processes_[current_]->id; }

DWORD Machine::start_process() {
    // Processes are never removed and the newest is last, so ids rise without repeats: 1000, 1004,
    // 1008.
    DWORD id = processes_.back()->id + 4;
    processes_.push_back(std::make_unique<Process>(Process{id, pristine_process_data()}));
    switch_process(id);
    return id;
}

// Swaps the process-wide section between the live memory and the stored copies. The shared section
// stays as it is, and an unknown id changes nothing.
void Machine::switch_process(DWORD id) {
    for (size_t i = 0; i < processes_.size(); ++i) {
        if (processes_[i]->id != id) continue;
        if (i == current_) return;
        // process() follows current_, so the outgoing data must be saved before current_ moves. In
        // the other order it would overwrite the incoming process's copy.
        process().data = process_section().read();
        current_ = i;
        process_section().write(process().data);
        return;
    }
}

void Machine::remove_system_library(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The list holds lower-case names, so the argument is lowered to match. A name that is not
    // there is ignored.
    system_libraries_.erase(
        std::remove(system_libraries_.begin(), system_libraries_.end(), lower(name)),
        system_libraries_.end());
}

std::vector<std::pair<HWND, DWORD>> Machine::session_registrations() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return session_registrations_;
}

int Machine::loaded_system_libraries() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return system_library_refs_;
}

// Points into the live section, so a write through it is at once what the library reads.
BYTE* Machine::shared_data() const { return shared_section().begin; }

size_t Machine::shared_data_size() const { return shared_section().size(); }

void Machine::record_message_box(const MessageBoxCall& call) {
    std::lock_guard<std::mutex> lock(mutex_);
    boxes_.push_back(call);
}

void Machine::sleep(DWORD milliseconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The clock is an unsigned 32-bit count and wraps to 0 after about 49.7 days. A sleep of 0
    // leaves it still but is recorded.
    now_ += milliseconds;
    sleeps_.push_back(milliseconds);
}

void Machine::advance_clock(DWORD milliseconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    now_ += milliseconds;
}

bool Machine::system_library_exists(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::find(system_libraries_.begin(), system_libraries_.end(), lower(name)) !=
           system_libraries_.end();
}

void Machine::add_system_library_reference(int delta) {
    std::lock_guard<std::mutex> lock(mutex_);
    system_library_refs_ += delta;
}

void Machine::record_session_registration(HWND window, DWORD flags) {
    std::lock_guard<std::mutex> lock(mutex_);
    session_registrations_.emplace_back(window, flags);
}

// Holds for the current process alone, and nothing clears it before the machine is reset.
void Machine::pin_library() { process().pinned = true; }

}  // namespace sim

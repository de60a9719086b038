// The core on the host: the library on the simulated platform, with the simulated Kovo filter
// driver at both device paths, so the tool works on any machine and can trace every request.
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "backend.h"
#include "sim/kovo_filter.h"
#include "sim/machine.h"
#include "state.h"
#include "tacto/version.h"

extern "C" {
extern BYTE __start_tacto_shared[] __attribute__((weak));
extern BYTE __stop_tacto_shared[] __attribute__((weak));
}

namespace tacto_tool {

const char kCreateUserKeyCommand[] = "tacto reg add 'HKCU\\SOFTWARE\\Kovo\\Padrix'";

// The simulated platform draws no box: it answers each one at once.
bool DisplayShowsBoxes() { return false; }

namespace {

volatile sig_atomic_t interrupt_status = 130;

void OnInterrupt(int) { _exit(interrupt_status); }

// A value name as the driver read it: UTF-16 units, ASCII in every name of the settings table.
std::string Narrow(const std::u16string& name) {
    std::string text;
    for (char16_t unit : name) text += unit < 0x80 ? char(unit) : '?';
    return text;
}

class SimulatedBackend : public Backend {
public:
    SimulatedBackend() : machine_(sim::Machine::reset()), driver_(sim::KovoFilter::plug(machine_)) {
        // A recording that one run loads plays on in the next: the driver's clock is the real
        // time, which every run reads alike.
        driver_->set_clock([] {
            return uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count());
        });
        machine_.load_library();
    }

    std::string Description() const override {
        return "the library on the simulated platform, with the simulated Kovo filter driver";
    }

    void* Resolve(const std::string& export_name) override {
        return dlsym(RTLD_DEFAULT, export_name.c_str());
    }

    bool CanTrace() const override { return true; }

    bool RemoveDriver() override {
        driver_->drop_link(sim::KovoFilter::kPdfiltr);
        driver_->drop_link(sim::KovoFilter::kPdhfiltr);
        return true;
    }

    bool KeepState(bool reset, const Note& note, std::string* error) override {
        std::string why_nowhere;
        const std::string path = StateFilePath(&why_nowhere);
        if (!why_nowhere.empty()) note(why_nowhere);
        return path.empty() || state_.Load(path, reset, machine_, *driver_, note, error);
    }

    bool SaveState(std::string* error) override { return state_.Save(machine_, *driver_, error); }
    std::string StatePath() const override { return state_.path(); }

    bool AddRegistry(HKEY root, const std::string& path, const std::string& name,
                     DWORD value) override {
        machine_.registry.create_key(root, path);
        if (!name.empty()) machine_.registry.set_dword(root, path, name, value);
        return true;
    }

    std::vector<TraceEntry> TakeTrace() override {
        std::vector<TraceEntry> trace;
        for (const auto& request : driver_->requests()) {
            TraceEntry entry;
            entry.code = request.code;
            entry.input = request.input;
            entry.output_size = request.output_size;
            entry.succeeded = request.status == ERROR_SUCCESS;
            entry.error = request.status;
            entry.value_name = Narrow(request.name);
            trace.push_back(std::move(entry));
        }
        driver_->clear();
        return trace;
    }

    // The simulated platform records each box and answers it at once with OK.
    void WatchBoxes(BoxPolicy, std::function<void(const BoxEntry&)>) override {}

    std::vector<BoxEntry> TakeBoxes() override {
        std::vector<BoxEntry> boxes;
        const auto shown = machine_.message_boxes();
        for (size_t i = boxes_taken_; i < shown.size(); ++i)
            boxes.push_back({shown[i].caption, shown[i].text});
        boxes_taken_ = shown.size();
        return boxes;
    }

    // The library is linked into the tool: its version is the tool's.
    std::string LibraryVersion() const override { return TACTO_VERSION_STRING; }

    std::vector<BYTE> ReplayTable() override {
        return std::vector<BYTE>(__start_tacto_shared, __stop_tacto_shared);
    }

private:
    sim::Machine& machine_;
    std::shared_ptr<sim::KovoFilter> driver_;
    size_t boxes_taken_ = 0;
    StateFile state_;
};

}  // namespace

void EndOnInterrupt(int status) {
    interrupt_status = status;
    struct sigaction action = {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
}

std::unique_ptr<Backend> MakeBackend() { return std::make_unique<SimulatedBackend>(); }

}  // namespace tacto_tool

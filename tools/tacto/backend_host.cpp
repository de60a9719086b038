// tacto on the host: the library on the simulated platform, with the simulated Kovo filter
// driver at both device paths, so the tool works on any machine and can trace every request.
#include <dlfcn.h>

#include <cstdio>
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
namespace {

class SimulatedBackend : public Backend {
public:
    SimulatedBackend() : machine_(sim::Machine::reset()), driver_(sim::KovoFilter::plug(machine_)) {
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

    bool KeepState(bool reset, std::string* error) override {
        std::string note;
        const std::string path = StatePath(&note);
        if (!note.empty()) std::fprintf(stderr, "tacto: %s\n", note.c_str());
        return path.empty() || state_.Load(path, reset, machine_, *driver_, error);
    }

    bool SaveState(std::string* error) override { return state_.Save(machine_, *driver_, error); }

    std::vector<TraceEntry> TakeTrace() override {
        std::vector<TraceEntry> trace;
        for (const auto& request : driver_->requests()) {
            trace.push_back(TraceEntry{request.code, request.input, request.output_size,
                                       request.status == ERROR_SUCCESS, request.status});
        }
        driver_->clear();
        return trace;
    }

    // The simulated platform records each box and answers it at once with OK.
    void CloseBoxes() override {}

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

std::unique_ptr<Backend> MakeBackend() { return std::make_unique<SimulatedBackend>(); }

}  // namespace tacto_tool

// tacto on the host: the library on the simulated platform, with the simulated Kovo filter
// driver at both device paths, so the tool works on any machine and can trace every request.
#include <dlfcn.h>

#include <string>

#include "backend.h"
#include "sim/kovo_filter.h"
#include "sim/machine.h"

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

    std::vector<TraceEntry> TakeTrace() override {
        std::vector<TraceEntry> trace;
        for (const auto& request : driver_->requests()) {
            trace.push_back(TraceEntry{request.code, request.input, request.output_size,
                                       request.status == ERROR_SUCCESS, request.status});
        }
        driver_->clear();
        return trace;
    }

    std::vector<BYTE> ReplayTable() override {
        return std::vector<BYTE>(__start_tacto_shared, __stop_tacto_shared);
    }

private:
    sim::Machine& machine_;
    std::shared_ptr<sim::KovoFilter> driver_;
};

}  // namespace

std::unique_ptr<Backend> MakeBackend() { return std::make_unique<SimulatedBackend>(); }

}  // namespace tacto_tool

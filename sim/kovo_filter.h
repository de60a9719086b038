// The simulated Kovo filter driver: the driver's model (driver/model.c) behind both device
// paths of the simulated machine. It keeps what it is told and answers it back, answers the
// queries with fixed contents, records every request and can be scripted, like the kernel
// driver that the Wine tests install.
#ifndef TACTO_SIM_KOVO_FILTER_H
#define TACTO_SIM_KOVO_FILTER_H

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "driver/model.h"
#include "sim/machine.h"

namespace sim {

class KovoFilter : public Device {
public:
    static constexpr char kPdfiltr[] = "\\\\.\\Pdfiltr";
    static constexpr char kPdhfiltr[] = "\\\\.\\Pdhfiltr";

    // One request as the driver recorded it.
    struct Request {
        std::string path;
        DWORD code = 0;
        Bytes input;  // as received, the library's 16-bit prefix included
        DWORD output_size = 0;
        DWORD process = 0;
        DWORD status = ERROR_SUCCESS;  // what the caller found as its last error, or 0
        std::u16string name;           // the value name read from the caller's memory
    };

    KovoFilter();
    ~KovoFilter() override;

    // A new filter at both device paths of the machine.
    static std::shared_ptr<KovoFilter> plug(Machine& machine);

    // The requests since the last clear, oldest first (at most KOVO_LOG_CAPACITY of them).
    std::vector<Request> requests() const;
    void clear();
    // The next `times` requests fail with the error; the next one replies with these bytes.
    void fail(DWORD error, int times = 1);
    void reply(const Bytes& bytes);
    // A device path that cannot be opened (ERROR_FILE_NOT_FOUND), and back.
    void drop_link(const std::string& path);
    void restore_link(const std::string& path);
    // Start values: settings, log and script cleared, both paths present.
    void reset();
    // What the driver has been told, as the model's settings image, and back: for a host tool
    // that keeps the driver's state between runs. load_settings gives false, nothing changed,
    // for an image the model could not have saved.
    Bytes save_settings() const;
    bool load_settings(const Bytes& image);
    // A recording image played (driver/model.h): false, nothing changed, for one the model
    // refuses. The clock it plays by is the machine's unless set_clock gives another (the
    // host tool's runs play by the real time).
    bool play(const Bytes& image);
    void stop_playing();
    // The image played and the clock value it started at (empty when none), and the same
    // played on from there, for a host tool that keeps the driver's state between runs.
    Bytes playing(uint32_t* started) const;
    bool resume(const Bytes& image, uint32_t started);
    void set_clock(std::function<uint32_t()> milliseconds);

    DWORD open(const DeviceOpen& how) override;
    DWORD control(const DeviceRequest& request, BYTE* output, DWORD* returned) override;

private:
    static uint32_t ReadCaller(void* context, uint32_t process, uint32_t address, void* into,
                               uint32_t size);
    static void SetLink(void* context, uint32_t device, int present);
    static uint32_t Milliseconds(void* context);

    mutable std::mutex mutex_;
    std::unique_ptr<KovoModel> model_;
    bool linked_[KOVO_DEVICES] = {true, true};
    std::function<uint32_t()> clock_;
};

}  // namespace sim

#endif

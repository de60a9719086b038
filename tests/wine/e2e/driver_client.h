// The test side of the simulated filter driver that the Wine tests install: its private control
// code, through a handle to \\.\Pdfiltr that stays open while links come and go.
#ifndef TACTO_TESTS_WINE_E2E_DRIVER_CLIENT_H
#define TACTO_TESTS_WINE_E2E_DRIVER_CLIENT_H

#include <windows.h>

#include <string>
#include <vector>

#include "driver/model.h"

namespace tacto_wine {

using Bytes = std::vector<BYTE>;

// One request as the driver recorded it.
struct DriverRecord {
    DWORD device = 0;  // KOVO_PDFILTR or KOVO_PDHFILTR
    DWORD code = 0;
    DWORD process = 0;
    DWORD status = 0;  // the caller's last error, or 0
    Bytes input;       // as received, the library's 16-bit prefix included
    DWORD output_size = 0;
    std::u16string name;  // the value name the driver read from the caller's memory
};

class DriverClient {
public:
    // Start values, nothing recorded, nothing scripted, both paths present. Opens the control
    // handle on first use: call it before a link is dropped.
    void reset();
    // Takes the requests recorded since the last call (or reset).
    std::vector<DriverRecord> requests();
    // The next `times` requests fail with the error; the next one replies with these bytes.
    void fail(DWORD error, DWORD times = 1);
    void reply(const Bytes& bytes);
    // The device path cannot be opened any more (last error 2), and back.
    void drop_link(DWORD device);
    void restore_link(DWORD device);

private:
    DWORD command(DWORD command, DWORD first = 0, DWORD second = 0, const Bytes& data = {},
                  std::vector<BYTE>* reply = nullptr);
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

// The driver of the test program.
DriverClient& Driver();

}  // namespace tacto_wine

#endif

// The device as the library finds it: the path it opens, the store mode it keeps the settings
// in, and whether the driver is there, judged by opening its device as the library does.
#ifndef TACTO_TOOLS_DEVICE_H
#define TACTO_TOOLS_DEVICE_H

#include <string>

#include "core/platform.h"

namespace tacto_tool {

// A value of the machine's configuration under HKLM\SOFTWARE\Kovo\Padrix, as the library reads
// it when a process loads it: 0 when it cannot be read.
DWORD ReadMachineConfig(const char* name);

// The device path the library opens, and the store mode its settings are kept in (2, or 3:
// multi-user), from the machine's configuration.
std::string DevicePath();
WORD StoreMode();

// Opens the filter device as the library does and closes it again: 0 when the driver is there,
// else the error of the open. No request is sent.
DWORD OpenDriverError();

struct DeviceState {
    std::string path;
    WORD store_mode = 2;
    DWORD open_error = 0;  // 0: the driver's device opens
    bool loaded() const { return open_error == ERROR_SUCCESS; }
};
DeviceState ReadDeviceState();

// "the driver is not loaded (\\.\Pdfiltr, error 2)"
std::string DriverNotLoaded(DWORD error);
// Why a request failed with this last error: the driver not loaded when its device does not
// open, else the driver's answer in words.
std::string RequestFailure(DWORD error);

// The per-user key's name, and what stands in the way of using it: `status` is the error of
// opening it for `access` ("reading", "writing").
extern const char kUserKeyName[];
std::string UserKeyProblem(LSTATUS status, const char* access);
// The per-user key opened with these rights: 0, or the error of the open.
LSTATUS OpenUserKeyError(REGSAM rights);

}  // namespace tacto_tool

#endif

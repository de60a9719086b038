/*
 * Turns the machine's registry configuration into the device path and the store mode, and tests
 * for the driver by opening that path and closing it again. Nothing is cached here, so a failure
 * text describes the state at the time it is built.
 */
#include "device.h"

#include "backend.h"
#include "core/config.h"
#include "meaning.h"

namespace tacto_tool {

// UserKeyProblem prints this name, while OpenUserKeyError opens kPadrixKeyPath under
// HKEY_CURRENT_USER; both must mean the same key.
const char kUserKeyName[] = "HKCU\\SOFTWARE\\Kovo\\Padrix";

DWORD ReadMachineConfig(const char* name) {
    HKEY key;
    DWORD value = 0;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kPadrixKeyPath, 0, KEY_READ, &key) == ERROR_SUCCESS) {
        QueryDwordValue(key, name, &value);
        RegCloseKey(key);
    }
    return value;
}

std::string DevicePath() { return FilterDevicePathFor(ReadMachineConfig("KovoDeviceIFSupport")); }

WORD StoreMode() { return SettingStoreModeFor(ReadMachineConfig("EnableMultiUser")); }

DWORD OpenDriverError() {
    HANDLE device = CreateFileA(DevicePath().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (device == INVALID_HANDLE_VALUE) return GetLastError();
    CloseHandle(device);
    return ERROR_SUCCESS;
}

DeviceState ReadDeviceState() { return {DevicePath(), StoreMode(), OpenDriverError()}; }

std::string DriverNotLoaded(DWORD error) {
    return "the driver is not loaded (" + DevicePath() + ", error " + std::to_string(error) + ")";
}

std::string RequestFailure(DWORD error) {
    // The caller must have saved `error` beforehand, since this open can replace the last error.
    // When the open fails, its own error is reported and `error` is dropped.
    if (const DWORD open_error = OpenDriverError()) return DriverNotLoaded(open_error);
    return "the driver refused the request (error " + std::to_string(error) + ": " +
           DriverErrorText(error, false) + ")";
}

LSTATUS OpenUserKeyError(REGSAM rights) {
    HKEY key;
    const LSTATUS status = RegOpenKeyExA(HKEY_CURRENT_USER, kPadrixKeyPath, 0, rights, &key);
    if (status == ERROR_SUCCESS) RegCloseKey(key);
    return status;
}

std::string UserKeyProblem(LSTATUS status, const char* access) {
    // Only a missing key gets the advice to create it; status 5, for example, is reported as a
    // failed open with its number.
    if (status == ERROR_FILE_NOT_FOUND) {
        return std::string("the per-user key ") + kUserKeyName +
               " does not exist and the library never creates it; create it (" +
               kCreateUserKeyCommand + ") and run again";
    }
    return std::string("the per-user key ") + kUserKeyName + " cannot be opened for " + access +
           " (error " + std::to_string(status) + ")";
}

}  // namespace tacto_tool

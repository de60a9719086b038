// Reads the driver's version, then reads tapping, switches it and puts it back. Says plainly
// when the driver is not loaded. Exit status: 0 done, 1 the driver did not answer.
#include <cstdio>
#include <string>

#include "tacto.h"

namespace {

// Why a call failed, in words: the status result with the last error taken right after it.
std::string Why(DWORD status) {
    const DWORD error = GetLastError();
    return std::string(TactoStatusText(status, error)) + " (error " + std::to_string(error) + ")";
}

bool ReadTapping(DWORD* tapping) {
    const DWORD status = Kovo_GetTapping(tapping);
    if (status == TACTO_STATUS_SUCCESS) return true;
    std::printf("cannot read tapping: %s\n", Why(status).c_str());
    return false;
}

bool SetTapping(DWORD tapping) {
    const DWORD status = Kovo_Tapping(0, tapping);
    if (status == TACTO_STATUS_SUCCESS) return true;
    std::printf("cannot set tapping: %s\n", Why(status).c_str());
    return false;
}

}  // namespace

int main() {
    std::printf("Tacto %s\n", TACTO_VERSION_STRING);

    DWORD version[4] = {};
    const DWORD status = IOCTL_GetVersion(0, version, sizeof version);
    if (status != TACTO_STATUS_SUCCESS) {
        std::printf("cannot read the driver's version: %s\n", Why(status).c_str());
        return 1;
    }
    std::printf("driver version %lu.%lu.%lu\n", static_cast<unsigned long>(version[0]),
                static_cast<unsigned long>(version[1]), static_cast<unsigned long>(version[2]));

    DWORD before = 0;
    DWORD changed = 0;
    if (!ReadTapping(&before) || !SetTapping(before ? 0 : 1) || !ReadTapping(&changed)) return 1;
    std::printf("tapping %s -> %s\n", before ? "on" : "off", changed ? "on" : "off");
    if (!SetTapping(before)) return 1;
    return changed == (before ? 0u : 1u) ? 0 : 1;
}

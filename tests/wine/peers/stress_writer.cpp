// A writer of the cross-process stress: loads Tacto.dll and calls the five replayable
// operations in turn with the payloads of stress_payload.h, handling its window messages after
// every call, so that the console-connect notifications that others send to its hidden window
// (created by its first call, SetPostMsgInfo) replay the table meanwhile:
//   stress_writer WRITER COUNT MILLISECONDS
// Stops after COUNT writes or MILLISECONDS, whichever comes first, and prints
// "wrote N failed F". Exit code 0 when every call succeeded; 2 for bad arguments, 3 without
// the DLL or its exports.
#include <cstdio>
#include <cstdlib>

#include "stress_payload.h"
#include "tacto.h"

namespace {

template <class Function>
Function* Export(HMODULE dll, const char* name) {
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(dll, name)));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    const DWORD writer = std::strtoul(argv[1], nullptr, 0);
    const DWORD count = std::strtoul(argv[2], nullptr, 0);
    const DWORD milliseconds = std::strtoul(argv[3], nullptr, 0);
    if (writer >= stress::kMaxWriters || count > stress::kMaxWrites) return 2;

    HMODULE dll = LoadLibraryA("Tacto.dll");
    if (!dll) return 3;
    auto setPostMsgInfo = Export<decltype(Kovo_SetPostMsgInfo)>(dll, "Kovo_SetPostMsgInfo");
    auto setCoordinateMode = Export<decltype(Vxd_SetCoordinateMode)>(dll, "Vxd_SetCoordinateMode");
    auto setMouseMonitor = Export<decltype(IOCTL_SetMouseMonitor)>(dll, "IOCTL_SetMouseMonitor");
    auto notifyPS2Device =
        Export<decltype(Kovo_NotifyPluggedinPS2Device)>(dll, "Kovo_NotifyPluggedinPS2Device");
    auto setButtonMonitor = Export<decltype(IOCTL_SetButtonMonitor)>(dll, "IOCTL_SetButtonMonitor");
    if (!setPostMsgInfo || !setCoordinateMode || !setMouseMonitor || !notifyPS2Device ||
        !setButtonMonitor) {
        return 3;
    }

    const DWORD start = GetTickCount();
    DWORD written = 0, failed = 0;
    for (; written < count && GetTickCount() - start < milliseconds; ++written) {
        const stress::Write write{writer, written};
        const std::vector<DWORD> a = stress::Arguments(write);
        DWORD result = 0;
        switch (stress::OperationOf(write)) {
            case 0:
                result = setPostMsgInfo(a[0], a[1], a[2]);
                break;
            case 1:
                result = setCoordinateMode(a[0], a[1], a[2], a[3], a[4], a[5], a[6]);
                break;
            case 2:
                result = setMouseMonitor(a[0], a[1], a[2], a[3]);
                break;
            case 3:
                result = notifyPS2Device(a[0], a[1], a[2]);
                break;
            default:
                result = setButtonMonitor(a[0], a[1]);
                break;  // 0: registered
        }
        if (result != 0) ++failed;
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    }
    std::printf("wrote %lu failed %lu\n", written, failed);
    std::fflush(stdout);
    return failed ? 1 : 0;
}

// A writer of the cross-process stress: loads Tacto.dll and calls the five replayable
// operations in turn with the payloads of stress_payload.h, in the test's rounds
// (stress_rounds.h), handling its window messages after every call and while it waits, so that
// the console-connect notifications that others send to its hidden window (created by its first
// call, SetPostMsgInfo) replay the table meanwhile:
//   stress_writer WRITER ROUNDS WRITES RUN
// Makes its first write at once, then WRITES writes in each of ROUNDS rounds, each when the test
// says go, and keeps its window until the test ends the run. Prints "wrote N failed F". Exit
// code 0 when every call succeeded, 1 when one failed; 2 for bad arguments, 3 without the DLL,
// its exports or the test's events, 4 when the test said nothing within the deadline.
#include <cstdio>
#include <cstdlib>

#include "stress_payload.h"
#include "stress_rounds.h"
#include "tacto.h"

namespace {

template <class Function>
Function* Export(HMODULE dll, const char* name) {
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(dll, name)));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) return 2;
    const DWORD writer = std::strtoul(argv[1], nullptr, 0);
    const DWORD rounds = std::strtoul(argv[2], nullptr, 0);
    const DWORD writes = std::strtoul(argv[3], nullptr, 0);
    const DWORD run = std::strtoul(argv[4], nullptr, 0);
    if (writer >= stress::kMaxWriters || 1 + rounds * writes > stress::kMaxWrites) return 2;

    HMODULE dll = LoadLibraryA("Tacto.dll");
    if (!dll) return 3;
    auto setPostMsgInfo = Export<decltype(Kovo_SetPostMsgInfo)>(dll, "Kovo_SetPostMsgInfo");
    auto setCoordinateMode = Export<decltype(Vxd_SetCoordinateMode)>(dll, "Vxd_SetCoordinateMode");
    auto setMouseMonitor = Export<decltype(IOCTL_SetMouseMonitor)>(dll, "IOCTL_SetMouseMonitor");
    auto notifyPS2Device =
        Export<decltype(Kovo_NotifyPluggedinPS2Device)>(dll, "Kovo_NotifyPluggedinPS2Device");
    auto setButtonMonitor = Export<decltype(IOCTL_SetButtonMonitor)>(dll, "IOCTL_SetButtonMonitor");
    HANDLE go = OpenEventA(SYNCHRONIZE, FALSE, stress::GoName(run, int(writer)).c_str());
    HANDLE done = OpenSemaphoreA(SEMAPHORE_MODIFY_STATE, FALSE, stress::DoneName(run).c_str());
    HANDLE end = OpenEventA(SYNCHRONIZE, FALSE, stress::EndName(run).c_str());
    if (!setPostMsgInfo || !setCoordinateMode || !setMouseMonitor || !notifyPS2Device ||
        !setButtonMonitor || !go || !done || !end) {
        return 3;
    }

    DWORD written = 0, failed = 0;
    auto write_next = [&] {
        const stress::Write write{writer, written++};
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
    };

    // The first write makes the hidden window, which the test waits for before its rounds.
    write_next();
    ReleaseSemaphore(done, 1, nullptr);
    int exit_code = 0;
    for (DWORD round = 0; round < rounds; ++round) {
        if (!stress::WaitDispatching(go)) {
            exit_code = 4;
            break;
        }
        for (DWORD i = 0; i < writes; ++i) write_next();
        ReleaseSemaphore(done, 1, nullptr);
    }
    if (exit_code == 0 && !stress::WaitDispatching(end)) exit_code = 4;
    std::printf("wrote %lu failed %lu\n", written, failed);
    std::fflush(stdout);
    return exit_code ? exit_code : failed ? 1 : 0;
}

// A notifier of the cross-process stress: in each of the test's rounds (stress_rounds.h) sends
// the console-connect notification (WM_WTSSESSION_CHANGE with WTS_CONSOLE_CONNECT) once to every
// hidden session-relay window there is, and waits for each to handle it:
//   stress_notifier PEER ROUNDS WINDOWS RUN
// PEER names its "go" event; WINDOWS is how many windows each round must find. Prints "sent N
// missed M": the notifications that a window handled, and those that found no window or no
// answer within the deadline. Exit code 0; 2 for bad arguments, 3 without the test's events, 4
// when the test said nothing within the deadline.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "stress_rounds.h"

namespace {

constexpr UINT kSessionChange = 0x2B1;  // WM_WTSSESSION_CHANGE
constexpr WPARAM kConsoleConnect = 1;   // WTS_CONSOLE_CONNECT
constexpr char kRelayClass[] = "PDTACTOHIDDENWND";

BOOL CALLBACK CollectRelayWindow(HWND window, LPARAM found) {
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    if (std::strcmp(name, kRelayClass) == 0) {
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
    }
    return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) return 2;
    const int peer = std::atoi(argv[1]);
    const DWORD rounds = std::strtoul(argv[2], nullptr, 0);
    const DWORD windows_wanted = std::strtoul(argv[3], nullptr, 0);
    const DWORD run = std::strtoul(argv[4], nullptr, 0);
    HANDLE go = OpenEventA(SYNCHRONIZE, FALSE, stress::GoName(run, peer).c_str());
    HANDLE done = OpenSemaphoreA(SEMAPHORE_MODIFY_STATE, FALSE, stress::DoneName(run).c_str());
    if (!go || !done) return 3;

    DWORD sent = 0, missed = 0;
    int exit_code = 0;
    for (DWORD round = 0; round < rounds; ++round) {
        if (WaitForSingleObject(go, stress::kDeadline) != WAIT_OBJECT_0) {
            exit_code = 4;
            break;
        }
        std::vector<HWND> windows;
        EnumWindows(CollectRelayWindow, reinterpret_cast<LPARAM>(&windows));
        if (windows.size() < windows_wanted) missed += windows_wanted - DWORD(windows.size());
        for (HWND window : windows) {
            DWORD_PTR answer = 0;
            if (SendMessageTimeoutA(window, kSessionChange, kConsoleConnect, 0, SMTO_NORMAL,
                                    stress::kDeadline, &answer)) {
                ++sent;
            } else {
                ++missed;
            }
        }
        ReleaseSemaphore(done, 1, nullptr);
    }
    std::printf("sent %lu missed %lu\n", sent, missed);
    std::fflush(stdout);
    return exit_code;
}

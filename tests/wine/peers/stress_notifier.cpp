// A notifier of the cross-process stress: sends the console-connect notification
// (WM_WTSSESSION_CHANGE with WTS_CONSOLE_CONNECT) to every hidden session-relay window there
// is, round after round, for the given time:
//   stress_notifier MILLISECONDS
// A window whose process does not answer within a second, or has ended, is passed over. Prints
// "sent N" (the notifications that a window handled); exit code 0, or 2 for bad arguments.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr UINT kSessionChange = 0x2B1;  // WM_WTSSESSION_CHANGE
constexpr WPARAM kConsoleConnect = 1;   // WTS_CONSOLE_CONNECT
constexpr char kRelayClass[] = "PDTACTOHIDDENWND";
constexpr UINT kAnswerTimeout = 1000;  // ms
constexpr DWORD kPause = 5;            // ms between rounds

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
    if (argc != 2) return 2;
    const DWORD milliseconds = std::strtoul(argv[1], nullptr, 0);
    const DWORD start = GetTickCount();
    DWORD sent = 0;
    while (GetTickCount() - start < milliseconds) {
        std::vector<HWND> windows;
        EnumWindows(CollectRelayWindow, reinterpret_cast<LPARAM>(&windows));
        for (HWND window : windows) {
            DWORD_PTR answer = 0;
            if (SendMessageTimeoutA(window, kSessionChange, kConsoleConnect, 0,
                                    SMTO_NORMAL | SMTO_ABORTIFHUNG, kAnswerTimeout, &answer)) {
                ++sent;
            }
        }
        Sleep(kPause);
    }
    std::printf("sent %lu\n", sent);
    std::fflush(stdout);
    return 0;
}

// A second process that loads Tacto.dll, for the tests of the shared replay table and of the
// session-relay window:
//   replay_peer table        prints the replay table that this process sees, as hex
//   replay_peer button A B   stores a button monitor (SetButtonMonitor A, B), then prints the table
//   replay_peer relay        creates this process's hidden window (SetPostMsgInfo), lets go of its
//                            own reference to the DLL, then handles messages until WM_QUIT
// Exit code 0 on success; the others name what went wrong. It never runs longer than 30 s.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "shared_section.h"
#include "tacto.h"

namespace {

enum Exit { kOk, kUsage, kNoDll, kNoExport, kUnloaded, kNoQuit };

template <class Function>
Function* Export(HMODULE dll, const char* name) {
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(dll, name)));
}

int PrintTable(HMODULE dll) {
    std::printf("%s\n", tacto_wine::ReplayTableHex(dll).c_str());
    std::fflush(stdout);
    return kOk;
}

int Relay(HMODULE dll) {
    auto setPostMsgInfo = Export<decltype(Kovo_SetPostMsgInfo)>(dll, "Kovo_SetPostMsgInfo");
    if (!setPostMsgInfo) return kNoExport;
    setPostMsgInfo(1, 2, 3);
    // The window procedure is the DLL's code: the DLL must stay for as long as the window.
    FreeLibrary(dll);
    if (!GetModuleHandleA("Tacto.dll")) return kUnloaded;

    SetTimer(nullptr, 0, 30000, nullptr);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_TIMER && !message.hwnd) return kNoQuit;
        DispatchMessageA(&message);
    }
    return kOk;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return kUsage;
    HMODULE dll = LoadLibraryA("Tacto.dll");
    if (!dll) return kNoDll;
    if (std::strcmp(argv[1], "table") == 0) return PrintTable(dll);
    if (std::strcmp(argv[1], "button") == 0 && argc == 4) {
        auto setButtonMonitor =
            Export<decltype(IOCTL_SetButtonMonitor)>(dll, "IOCTL_SetButtonMonitor");
        if (!setButtonMonitor) return kNoExport;
        setButtonMonitor(std::strtoul(argv[2], nullptr, 0), std::strtoul(argv[3], nullptr, 0));
        return PrintTable(dll);
    }
    if (std::strcmp(argv[1], "relay") == 0) return Relay(dll);
    return kUsage;
}

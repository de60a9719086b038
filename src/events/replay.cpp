// The replayable registrations: five requests whose content the driver keeps after the call.
// Each is stored in the replay table, which every process that loads the library shares, and
// sent again by the hidden session-relay window when a session is connected to the console.
#include "core/config.h"
#include "core/driver_channel.h"
#include "events/replay_table.h"

namespace {

struct PostMsgInfoBlock {
    DWORD First;
    DWORD Second;
    DWORD Third;
};
TACTO_CHECK_LAYOUT(PostMsgInfoBlock);

#pragma pack(push, 1)
struct CoordinateModeBlock {
    WORD Second;
    WORD Third;
    WORD Fourth;
    WORD Fifth;
    WORD Sixth;
    DWORD First;  // not aligned, as the driver reads it
    DWORD Seventh;
};
#pragma pack(pop)
TACTO_CHECK_LAYOUT(CoordinateModeBlock);

struct MouseMonitorBlock {
    DWORD First;
    WORD Second;
    WORD Third;
    DWORD Fourth;
};
TACTO_CHECK_LAYOUT(MouseMonitorBlock);

struct PS2DeviceBlock {
    DWORD First;
    DWORD Second;  // the low byte of the argument, zero-extended
    DWORD Third;
};
TACTO_CHECK_LAYOUT(PS2DeviceBlock);

struct ButtonMonitorBlock {
    DWORD First;
    DWORD Second;
};
TACTO_CHECK_LAYOUT(ButtonMonitorBlock);

// What each slot's request is. Any process that loads the library can write the shared table,
// so the replay takes the control code and the input size from here, never from the slot.
struct ReplayRequest {
    DWORD ControlCode;
    DWORD InputSize;
};
constexpr ReplayRequest kReplayRequests[kReplaySlotCount] = {
    {KovoControlCode(KOVO_FUNCTION_SetPostMsgInfo), sizeof(PostMsgInfoBlock)},
    {KovoControlCode(KOVO_FUNCTION_SetCoordinateMode), sizeof(CoordinateModeBlock)},
    {KovoControlCode(KOVO_FUNCTION_SetMouseMonitor), sizeof(MouseMonitorBlock)},
    {KovoControlCode(KOVO_FUNCTION_NotifyPluggedinPS2Device), sizeof(PS2DeviceBlock)},
    {KovoControlCode(KOVO_FUNCTION_SetButtonMonitor), sizeof(ButtonMonitorBlock)},
};

// The replay table of every process that loads the library, empty until the first registration.
TACTO_SHARED_DATA SharedReplayData Shared = {};

// The hidden window of this process; 0 until it has been created.
TACTO_PROCESS_DATA HWND SessionRelayWindow = nullptr;

constexpr char kSessionRelayClass[] = "PDTACTOHIDDENWND";

// A slot's flag is held for the copy of a few words only. One that stays held belongs to a
// writer that ended in the middle of its copy, or was set by a process that scribbled over the
// section; nobody waits for it longer than these tries (spins first, then sleeps of 1 ms).
constexpr int kSlotFlagSpins = 100;
constexpr int kSlotFlagTries = kSlotFlagSpins + 200;

bool TakeSlotFlag(ReplaySlotIndex index) {
    for (int tries = 0; tries < kSlotFlagTries; ++tries) {
        if (InterlockedCompareExchange(&Shared.SlotFlags[index], 1, 0) == 0) return true;
        if (tries < kSlotFlagSpins) {
            SwitchToThread();
        } else {
            Sleep(1);
        }
    }
    return false;
}

void ReleaseSlotFlag(ReplaySlotIndex index) { InterlockedExchange(&Shared.SlotFlags[index], 0); }

// Writes a slot whole: payload, input size, control code, then active.
void StoreReplaySlot(ReplaySlotIndex index, const void* block) {
    // A flag that stays held is taken over: the slot is written all the same, and the flag is
    // free again afterwards.
    TakeSlotFlag(index);
    ReplaySlot& slot = Shared.ReplayTable[index];
    CopyMemory(slot.Payload, block, kReplayRequests[index].InputSize);
    slot.InputSize = kReplayRequests[index].InputSize;
    slot.ControlCode = kReplayRequests[index].ControlCode;
    slot.Active = 1;
    ReleaseSlotFlag(index);
}

// Copies the payload of an active slot; false for an empty slot, and for one whose flag stays
// held, since its payload may be half written.
bool CopyActiveSlot(ReplaySlotIndex index, BYTE (&payload)[sizeof(ReplaySlot::Payload)]) {
    if (!TakeSlotFlag(index)) return false;
    const ReplaySlot& slot = Shared.ReplayTable[index];
    const bool active = slot.Active != 0;
    if (active) CopyMemory(payload, slot.Payload, kReplayRequests[index].InputSize);
    ReleaseSlotFlag(index);
    return active;
}

// Sends a slot's request as the operation makes it: the block just stored, the operation's
// output.
DWORD SendReplayableRequest(DWORD legacyDevice, ReplaySlotIndex index, const void* block,
                            LPVOID output, DWORD outputSize) {
    return SendWrapperRequest(legacyDevice, kReplayRequests[index].ControlCode, block,
                              kReplayRequests[index].InputSize, output, outputSize);
}

// Sends every active slot again, in slot order, with no output and no legacy driver name.
// Failures are not reported, and a failed slot does not stop the others.
void ReplayActiveSlots() {
    for (int i = 0; i < kReplaySlotCount; ++i) {
        const ReplaySlotIndex index = ReplaySlotIndex(i);
        BYTE payload[sizeof(ReplaySlot::Payload)];
        if (!CopyActiveSlot(index, payload)) continue;
        SendDriverRequest(0, MakeDriverRequest(nullptr, kReplayRequests[index].ControlCode, payload,
                                               kReplayRequests[index].InputSize, nullptr, 0));
    }
}

LRESULT CALLBACK SessionRelayWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_WTSSESSION_CHANGE && wParam == WTS_CONSOLE_CONNECT) ReplayActiveSlots();
    return DefWindowProcA(window, message, wParam, lParam);
}

// WTSRegisterSessionNotification of the Terminal Services library, and its flag
// NOTIFY_FOR_THIS_SESSION: the notifications of the caller's own session.
using RegisterSessionNotification = BOOL(WINAPI*)(HWND window, DWORD flags);
constexpr DWORD kNotifyForThisSession = 0;

// Creates this process's hidden window once and registers it for the session notifications of
// its session. Every failure is silent: the process then has no session relay.
void EnsureSessionRelayWindow() {
    if (SessionRelayWindow) return;

    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = SessionRelayWindowProc;
    windowClass.hInstance = LibraryModule;
    windowClass.lpszClassName = kSessionRelayClass;
    static_assert(sizeof windowClass == 48, "window class structure");
    if (!RegisterClassExA(&windowClass)) return;

    SessionRelayWindow = CreateWindowExA(0, kSessionRelayClass, nullptr, 0, 0, 0, 0, 0, nullptr,
                                         nullptr, LibraryModule, nullptr);
    if (!SessionRelayWindow) return;

    // The window procedure is the library's code, and the window lives as long as its thread:
    // the library stays loaded in this process from now on.
    HMODULE self;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                       reinterpret_cast<LPCSTR>(&SessionRelayWindowProc), &self);

    // Terminal Services is loaded at run time: without it the window gets no notifications.
    HMODULE wtsapi = LoadLibraryA("wtsapi32.dll");
    if (!wtsapi) return;
    auto registerNotification = reinterpret_cast<RegisterSessionNotification>(
        reinterpret_cast<void*>(GetProcAddress(wtsapi, "WTSRegisterSessionNotification")));
    if (registerNotification) registerNotification(SessionRelayWindow, kNotifyForThisSession);
    FreeLibrary(wtsapi);
}

}  // namespace

DWORD WINAPI IOCTL_SetPostMsgInfo(DWORD first, DWORD second, DWORD third) {
    const PostMsgInfoBlock block{first, second, third};
    StoreReplaySlot(kPostMsgInfoSlot, &block);
    EnsureSessionRelayWindow();
    DiscardedReply reply;
    return SendReplayableRequest(first, kPostMsgInfoSlot, &block, &reply, sizeof reply);
}

DWORD WINAPI IOCTL_SetCoordinateMode(DWORD first, DWORD second, DWORD third, DWORD fourth,
                                     DWORD fifth, DWORD sixth, DWORD seventh) {
    const CoordinateModeBlock block{LOWORD(second), LOWORD(third), LOWORD(fourth), LOWORD(fifth),
                                    LOWORD(sixth),  first,         seventh};
    StoreReplaySlot(kCoordinateModeSlot, &block);
    DiscardedReply reply;
    return SendReplayableRequest(first, kCoordinateModeSlot, &block, &reply, sizeof reply);
}

DWORD WINAPI IOCTL_SetMouseMonitor(DWORD first, DWORD second, DWORD third, DWORD fourth) {
    const MouseMonitorBlock block{first, LOWORD(second), LOWORD(third), fourth};
    StoreReplaySlot(kMouseMonitorSlot, &block);
    DiscardedReply reply;
    return SendReplayableRequest(first, kMouseMonitorSlot, &block, &reply, sizeof reply);
}

DWORD WINAPI IOCTL_NotifyPluggedinPS2Device(DWORD first, DWORD second, DWORD third) {
    const PS2DeviceBlock block{first, LOBYTE(second), third};
    StoreReplaySlot(kPS2DeviceSlot, &block);
    DiscardedReply reply;
    return SendReplayableRequest(0, kPS2DeviceSlot, &block, &reply, sizeof reply);
}

DWORD WINAPI IOCTL_SetButtonMonitor(DWORD first, DWORD second) {
    const ButtonMonitorBlock block{first, second};
    StoreReplaySlot(kButtonMonitorSlot, &block);
    DWORD reply = 0;  // a reply shorter than the word counts from 0
    const DWORD status =
        SendReplayableRequest(first, kButtonMonitorSlot, &block, &reply, sizeof reply);
    return status == TACTO_STATUS_SUCCESS && reply != 0 ? 0 : 1;
}

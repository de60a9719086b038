// Event masks and injected events: what the driver reports, and event data handed to it. Every
// value is passed through; the driver gives it meaning, and nothing is kept for replay.
#include "core/driver_channel.h"

namespace {

#pragma pack(push, 1)
struct ApcParamBlock {
    DWORD First;
    DWORD Second;
};
#pragma pack(pop)
TACTO_CHECK_LAYOUT(ApcParamBlock);

}  // namespace

DWORD WINAPI IOCTL_SetButtonEventMask(DWORD mask) {
    return SendSettingBlock(0, KovoControlCode(KOVO_FUNCTION_SetButtonEventMask), mask);
}

DWORD WINAPI IOCTL_GetButtonEventMask(LPDWORD mask) {
    const DWORD query = 0;  // the query block carries no field
    return SendWrapperRequest(0, KovoControlCode(KOVO_FUNCTION_GetButtonEventMask), &query,
                              sizeof query, mask, sizeof *mask);
}

DWORD WINAPI IOCTL_SetAPCParam(DWORD first, DWORD second) {
    const ApcParamBlock block{first, second};
    return SendSettingBlock(0, KovoControlCode(KOVO_FUNCTION_SetAPCParam), block);
}

DWORD WINAPI IOCTL_SetWheelEvent(DWORD value) {
    return SendWrapperRequest(0, KovoControlCode(KOVO_FUNCTION_SetWheelEvent), &value, sizeof value,
                              nullptr, 0);
}

DWORD WINAPI IOCTL_SetMouseEvent(const TactoMouseEventRecord* record) {
    // The channel copies the caller's record into its request frame.
    return SendWrapperRequest(0, KovoControlCode(KOVO_FUNCTION_SetMouseEvent), record,
                              TACTO_MOUSE_EVENT_SIZE, nullptr, 0);
}

// Touchpad on/off state: switching the touchpad off and on, reading the state back, and the
// inhibition while the user types. The OEM on/off utility, a separate program with a top-level
// window of class "Nuvola", is told of every accepted change and answers the state query; the
// window is looked up on every call.
#include "core/driver_channel.h"

namespace {

#pragma pack(push, 1)
struct TypingInhibitBlock {
    DWORD First;
    DWORD Second;
    DWORD Third;
};
#pragma pack(pop)
TACTO_CHECK_LAYOUT(TypingInhibitBlock);

HWND FindOnOffUtility() { return FindWindowA(TACTO_ONOFF_UTILITY_CLASS, nullptr); }

}  // namespace

DWORD WINAPI IOCTL_DisableTouchpad(DWORD value) {
    return SendSettingBlock(0, KovoControlCode(KOVO_FUNCTION_DisableTouchpad), value);
}

DWORD WINAPI IOCTL_SetTouchPadDisable(DWORD value) {
    return SendSettingBlock(0, KovoControlCode(KOVO_FUNCTION_SetTouchPadDisable), value);
}

DWORD WINAPI IOCTL_GetTouchPadDisable(LPDWORD value) {
    return SendWrapperRequest(0, KovoControlCode(KOVO_FUNCTION_GetTouchPadDisable), nullptr, 0,
                              value, sizeof *value);
}

DWORD WINAPI IOCTL_SetTPOnOffStatus(DWORD value) {
    const DWORD status =
        SendSettingBlock(0, KovoControlCode(KOVO_FUNCTION_SetTPOnOffStatus), value);
    // Only a change that the driver accepted is announced, and only to a utility that is
    // running: a post to no window would land in the caller's own message queue.
    HWND utility = status == TACTO_STATUS_SUCCESS ? FindOnOffUtility() : nullptr;
    if (utility) PostMessageA(utility, TPOnOffNotifyMessage, value, 0);
    return status;
}

DWORD WINAPI IOCTL_GetTPOnOffStatus() {
    // The driver's state goes to the utility, whose answer is the result; after a failed
    // request the utility is told 0.
    DWORD state = 0;
    SendWrapperRequest(0, KovoControlCode(KOVO_FUNCTION_GetTPOnOffStatus), nullptr, 0, &state,
                       sizeof state);
    HWND utility = FindOnOffUtility();
    if (!utility) return 0;
    // The answer is waited for as long as the utility takes messages, however slow it is; a
    // utility that has stopped responding is given up, so that it cannot hold the caller.
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutA(utility, TPOnOffQueryMessage, state, 0,
                             SMTO_ABORTIFHUNG | SMTO_NOTIMEOUTIFNOTHUNG, TACTO_ONOFF_QUERY_TIMEOUT,
                             &answer)) {
        return 0;
    }
    return DWORD(answer);
}

DWORD WINAPI IOCTL_TypingInhibit(DWORD first, DWORD second, DWORD third) {
    return SendSettingBlock(0, KovoControlCode(KOVO_FUNCTION_TypingInhibit),
                            TypingInhibitBlock{first, second, third});
}

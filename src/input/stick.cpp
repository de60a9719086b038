// The pointing stick: its tapping, hardware tapping, tap settings, function and scrolling, the
// FB switches with and without the stick prefix, the area of its buttons and whether it has
// buttons. The library keeps no copy of any value; their meaning is the driver's.
#include "core/driver_channel.h"

namespace {

#pragma pack(push, 1)
struct ButtonAreaBlock {
    DWORD First;
    DWORD Second;
    DWORD Third;
    DWORD Fourth;
    DWORD Fifth;
};
#pragma pack(pop)
TACTO_CHECK_LAYOUT(ButtonAreaBlock);

}  // namespace

DWORD WINAPI IOCTL_EnableFB(DWORD value) {
    return SendSettingBlock(0, KovoControlCode(KOVO_FUNCTION_EnableFB), value);
}

DWORD WINAPI IOCTL_SetSPTapping(DWORD value) {
    return SendSettingBlock(0, KovoControlCode(KOVO_FUNCTION_SetSPTapping), value);
}

DWORD WINAPI IOCTL_SetSPHwTapping(DWORD value) {
    return SendSettingBlock(0, KovoControlCode(KOVO_FUNCTION_SetSPHwTapping), value);
}

DWORD WINAPI IOCTL_SetSPTapSettings(DWORD value) {
    return SendSettingBlock(0, KovoControlCode(KOVO_FUNCTION_SetSPTapSettings), value);
}

DWORD WINAPI IOCTL_SetSPFunction(DWORD value) {
    return SendSettingBlock(0, KovoControlCode(KOVO_FUNCTION_SetSPFunction), value);
}

DWORD WINAPI IOCTL_SetSPScroll(DWORD value) {
    return SendSettingBlock(0, KovoControlCode(KOVO_FUNCTION_SetSPScroll), value);
}

DWORD WINAPI IOCTL_SPEnableFB(DWORD value) {
    return SendSettingBlock(0, KovoControlCode(KOVO_FUNCTION_SPEnableFB), value);
}

DWORD WINAPI IOCTL_SetSPLeftRightButtonAreaRect(DWORD first, DWORD second, DWORD third,
                                                DWORD fourth, DWORD fifth) {
    const ButtonAreaBlock block{first, second, third, fourth, fifth};
    return SendWrapperRequest(0, KovoControlCode(KOVO_FUNCTION_SetSPLeftRightButtonAreaRect),
                              &block, sizeof block, nullptr, 0);
}

DWORD WINAPI IOCTL_GetSP_ButtonPresence(LPDWORD reply) {
    return SendWrapperRequest(0, KovoControlCode(KOVO_FUNCTION_GetSP_ButtonPresence), nullptr, 0,
                              reply, sizeof *reply);
}

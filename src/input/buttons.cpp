// Buttons of the pointing devices and two LEDs: the middle button, swapping, the button
// function and its extended blocks, right-button emulation, the button and eco LEDs, the click
// switch, button area swapping and the zone filter. The library keeps no copy of any value;
// their meaning is the driver's.
#include "core/driver_channel.h"

namespace {

#pragma pack(push, 1)
struct SwapBlock {
    BYTE Value;  // the caller's low byte
    BYTE Zero;
};
// The extended button-function block: the caller's block between a zero word and 128 zero
// bytes, whatever lies in the caller's memory after its block.
struct ButtonFunctionExBlock {
    DWORD Zero;
    BYTE Function[TACTO_BUTTON_FUNCTION_SIZE];
    BYTE Reserved[128];
};
#pragma pack(pop)
TACTO_CHECK_LAYOUT(SwapBlock);
TACTO_CHECK_LAYOUT(ButtonFunctionExBlock);

DWORD SendButtonFunctionEx(DWORD legacyDevice, DWORD controlCode,
                           const TactoButtonFunctionBlock* function) {
    if (!function) return TACTO_ERROR_INVALID_PARAMETER;
    ButtonFunctionExBlock block{};
    CopyMemory(block.Function, function->Data, sizeof block.Function);
    return SendWrapperRequest(legacyDevice, controlCode, &block, sizeof block, nullptr, 0);
}

}  // namespace

DWORD WINAPI IOCTL_SetMbutton(DWORD legacyDevice, DWORD value) {
    const WORD block = LOWORD(value);  // low byte first, then the high byte
    return SendSettingBlock(legacyDevice, KovoControlCode(KOVO_FUNCTION_SetMbutton), block);
}

DWORD WINAPI IOCTL_SwapButtons(DWORD legacyDevice, DWORD value) {
    const SwapBlock block{LOBYTE(value), 0};
    return SendSettingBlock(legacyDevice, KovoControlCode(KOVO_FUNCTION_SwapButtons), block);
}

DWORD WINAPI IOCTL_SetButtonFunction(DWORD legacyDevice, DWORD value) {
    return SendSettingBlock(legacyDevice, KovoControlCode(KOVO_FUNCTION_SetButtonFunction), value);
}

DWORD WINAPI IOCTL_RightBtnEmulation(DWORD legacyDevice, DWORD value) {
    const DWORD block = LOBYTE(value);  // the low byte, zero-extended
    return SendSettingBlock(legacyDevice, KovoControlCode(KOVO_FUNCTION_RightBtnEmulation), block);
}

DWORD WINAPI IOCTL_SetPZButtonFunctionEx(DWORD legacyDevice,
                                         const TactoButtonFunctionBlock* block) {
    return SendButtonFunctionEx(legacyDevice, KovoControlCode(KOVO_FUNCTION_SetPZButtonFunctionEx),
                                block);
}

DWORD WINAPI IOCTL_SetSPButtonFunctionEx(DWORD legacyDevice,
                                         const TactoButtonFunctionBlock* block) {
    return SendButtonFunctionEx(legacyDevice, KovoControlCode(KOVO_FUNCTION_SetSPButtonFunctionEx),
                                block);
}

DWORD WINAPI IOCTL_SetMiceButtonFunctionEx(DWORD legacyDevice,
                                           const TactoButtonFunctionBlock* block) {
    return SendButtonFunctionEx(legacyDevice,
                                KovoControlCode(KOVO_FUNCTION_SetMiceButtonFunctionEx), block);
}

DWORD WINAPI IOCTL_SetButtonLED(DWORD legacyDevice, DWORD value) {
    return SendWrapperRequest(legacyDevice, KovoControlCode(KOVO_FUNCTION_SetButtonLED), &value,
                              sizeof value, nullptr, 0);
}

DWORD WINAPI IOCTL_GetButtonLED(DWORD legacyDevice, LPDWORD reply) {
    return SendWrapperRequest(legacyDevice, KovoControlCode(KOVO_FUNCTION_GetButtonLED), nullptr, 0,
                              reply, sizeof *reply);
}

DWORD WINAPI IOCTL_SetEcoLed(DWORD value) {
    return SendWrapperRequest(0, KovoControlCode(KOVO_FUNCTION_SetEcoLed), &value, sizeof value,
                              nullptr, 0);
}

DWORD WINAPI IOCTL_DisableButtonClick(DWORD value) {
    return SendSettingBlock(0, KovoControlCode(KOVO_FUNCTION_DisableButtonClick), value);
}

DWORD WINAPI IOCTL_SwapButtonArea(DWORD legacyDevice, DWORD value) {
    const WORD block = LOWORD(value);
    return SendWrapperRequest(legacyDevice, KovoControlCode(KOVO_FUNCTION_SwapButtonArea), &block,
                              sizeof block, nullptr, 0);
}

DWORD WINAPI IOCTL_SetButtonZoneFilter(DWORD value) {
    return SendSettingBlock(0, KovoControlCode(KOVO_FUNCTION_SetButtonZoneFilter), value);
}

// Touch detection and pressure: the touchpad's touch sensitivity and pressure threshold mode,
// the touch value and mode, the pointing stick's press-to-select and pressure threshold, and the
// command that makes the driver compensate. Values go to the driver unchecked.
#include "core/driver_channel.h"

DWORD WINAPI IOCTL_SetTouchSensitivity(DWORD value) {
    return SendSettingBlock(0, KovoControlCode(KOVO_FUNCTION_SetTouchSensitivity), value);
}

DWORD WINAPI IOCTL_GetTouchSensitivity(LPDWORD value) {
    return SendWrapperRequest(0, KovoControlCode(KOVO_FUNCTION_GetTouchSensitivity), nullptr, 0,
                              value, sizeof *value);
}

DWORD WINAPI IOCTL_SetZThresholdMode(DWORD mode) {
    return SendSettingBlock(0, KovoControlCode(KOVO_FUNCTION_SetZThresholdMode), mode);
}

DWORD WINAPI IOCTL_GetZThresholdMode(LPDWORD mode) {
    return SendWrapperRequest(0, KovoControlCode(KOVO_FUNCTION_GetZThresholdMode), nullptr, 0, mode,
                              sizeof *mode);
}

DWORD WINAPI IOCTL_SetPressSelect(DWORD value) {
    return SendSettingBlock(0, KovoControlCode(KOVO_FUNCTION_SetPressSelect), value);
}

DWORD WINAPI IOCTL_SetSpZThreshold(DWORD threshold) {
    return SendSettingBlock(0, KovoControlCode(KOVO_FUNCTION_SetSpZThreshold), threshold);
}

DWORD WINAPI IOCTL_SetTouch(DWORD legacyDevice, DWORD value) {
    return SendSettingBlock(legacyDevice, KovoControlCode(KOVO_FUNCTION_SetTouch),
                            LOWORD(value));  // the low 16 bits only
}

DWORD WINAPI IOCTL_EnabeTouchMode(DWORD value) {
    return SendSettingBlock(0, KovoControlCode(KOVO_FUNCTION_EnabeTouchMode), value);
}

DWORD WINAPI IOCTL_ForceCompensation() {
    // The control code alone: no data in either direction.
    return SendWrapperRequest(0, KovoControlCode(KOVO_FUNCTION_ForceCompensation), nullptr, 0,
                              nullptr, 0);
}

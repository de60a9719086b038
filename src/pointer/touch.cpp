// Touch detection and pressure: the touchpad's touch sensitivity and pressure threshold mode,
// the touch value and mode, the pointing stick's press-to-select and pressure threshold, and the
// command that makes the driver compensate. Values go to the driver unchecked.
#include "core/driver_channel.h"

DWORD WINAPI IOCTL_SetTouchSensitivity(DWORD value) {
    return SendSettingBlock(0, KovoControlCode(0x976), value);
}

DWORD WINAPI IOCTL_GetTouchSensitivity(LPDWORD value) {
    return SendWrapperRequest(0, KovoControlCode(0x977), nullptr, 0, value, sizeof *value);
}

DWORD WINAPI IOCTL_SetZThresholdMode(DWORD mode) {
    return SendSettingBlock(0, KovoControlCode(0x98C), mode);
}

DWORD WINAPI IOCTL_GetZThresholdMode(LPDWORD mode) {
    return SendWrapperRequest(0, KovoControlCode(0x98D), nullptr, 0, mode, sizeof *mode);
}

DWORD WINAPI IOCTL_SetPressSelect(DWORD value) {
    return SendSettingBlock(0, KovoControlCode(0x98E), value);
}

DWORD WINAPI IOCTL_SetSpZThreshold(DWORD threshold) {
    return SendSettingBlock(0, KovoControlCode(0x990), threshold);
}

DWORD WINAPI IOCTL_SetTouch(DWORD legacyDevice, DWORD value) {
    return SendSettingBlock(legacyDevice, KovoControlCode(0x910), LOWORD(value));  // the low 16 bits only
}

DWORD WINAPI IOCTL_EnabeTouchMode(DWORD value) {
    return SendSettingBlock(0, KovoControlCode(0xA42), value);
}

DWORD WINAPI IOCTL_ForceCompensation() {
    // The control code alone: no data in either direction.
    return SendWrapperRequest(0, KovoControlCode(0xA3F), nullptr, 0, nullptr, 0);
}

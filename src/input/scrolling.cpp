// Scrolling with the touchpad: the wheel mode and switch, pad scrolling, the scroll thresholds,
// tracking on the scroll area and the scroll pad's sensitivity. The library keeps no copy of
// any value; their meaning is the driver's.
#include "core/driver_channel.h"

namespace {

// The switches and modes with a 16-bit value.
DWORD SendWordValue(DWORD controlCode, DWORD value) {
    const WORD block = LOWORD(value);
    return SendSettingBlock(0, controlCode, block);
}

}  // namespace

DWORD WINAPI IOCTL_SetWheelMode(DWORD value) {
    return SendWordValue(KovoControlCode(KOVO_FUNCTION_SetWheelMode), value);
}

DWORD WINAPI IOCTL_EnableWheel(DWORD value) {
    return SendWordValue(KovoControlCode(KOVO_FUNCTION_EnableWheel), value);
}

DWORD WINAPI IOCTL_EnablePadScrollHV(DWORD value) {
    return SendWordValue(KovoControlCode(KOVO_FUNCTION_EnablePadScrollHV), value);
}

DWORD WINAPI IOCTL_SetScrollThreshold(const BYTE thresholds[4]) {
    // The four bytes are read before the request: a null pointer would crash the caller.
    if (!thresholds) return TACTO_ERROR_INVALID_PARAMETER;
    BYTE block[4];
    CopyMemory(block, thresholds, sizeof block);
    return SendSettingBlock(0, KovoControlCode(KOVO_FUNCTION_SetScrollThreshold), block);
}

DWORD WINAPI IOCTL_EnableTrackingOnScrollArea(DWORD legacyDevice, DWORD value) {
    return SendWrapperRequest(legacyDevice,
                              KovoControlCode(KOVO_FUNCTION_EnableTrackingOnScrollArea), &value,
                              sizeof value, nullptr, 0);
}

DWORD WINAPI IOCTL_SetScrollPadSensitivity(DWORD value) {
    return SendSettingBlock(0, KovoControlCode(KOVO_FUNCTION_SetScrollPadSensitivity), value);
}

// Tapping on the touchpad: the tapping switch, the tap settings and event flags, the hardware
// tapping switch, the corner-tap offsets and the corner settings. The library keeps no copy of
// any value; their meaning is the driver's.
#include "core/driver_channel.h"

namespace {

#pragma pack(push, 1)
// The block of the byte-valued settings: the caller's low byte and a byte that carries no field.
struct ByteValueBlock {
    BYTE Value;
    BYTE Reserved;
};
struct CornerTapOffsetBlock {
    WORD First;
    WORD Second;
};
#pragma pack(pop)
TACTO_CHECK_LAYOUT(ByteValueBlock);
TACTO_CHECK_LAYOUT(CornerTapOffsetBlock);

DWORD SendByteValue(DWORD legacyDevice, DWORD controlCode, DWORD value) {
    const ByteValueBlock block{LOBYTE(value), 0};
    return SendSettingBlock(legacyDevice, controlCode, block);
}

// The corner settings name no output at all.
DWORD SendCornerValue(DWORD controlCode, DWORD value) {
    return SendWrapperRequest(0, controlCode, &value, sizeof value, nullptr, 0);
}

}  // namespace

DWORD WINAPI IOCTL_Tapping(DWORD legacyDevice, DWORD value) {
    return SendByteValue(legacyDevice, KovoControlCode(KOVO_FUNCTION_Tapping), value);
}

DWORD WINAPI IOCTL_GetTapping(LPDWORD reply) {
    return SendWrapperRequest(0, KovoControlCode(KOVO_FUNCTION_GetTapping), nullptr, 0, reply,
                              sizeof *reply);
}

DWORD WINAPI IOCTL_SetTapSettings(DWORD legacyDevice, DWORD value) {
    return SendByteValue(legacyDevice, KovoControlCode(KOVO_FUNCTION_SetTapSettings), value);
}

DWORD WINAPI IOCTL_SetTapEventFlags(DWORD flags) {
    return SendSettingBlock(0, KovoControlCode(KOVO_FUNCTION_SetTapEventFlags), flags);
}

DWORD WINAPI IOCTL_EnableHwTapping(DWORD legacyDevice, DWORD value) {
    return SendByteValue(legacyDevice, KovoControlCode(KOVO_FUNCTION_EnableHwTapping), value);
}

DWORD WINAPI IOCTL_SetCornerTapOffset(DWORD legacyDevice, DWORD first, DWORD second) {
    const CornerTapOffsetBlock block{LOWORD(first), LOWORD(second)};
    return SendSettingBlock(legacyDevice, KovoControlCode(KOVO_FUNCTION_SetCornerTapOffset), block);
}

DWORD WINAPI IOCTL_GetCornerTapOffset(LPDWORD reply) {
    const WORD query = 0;  // carries no field, but the driver expects the two bytes
    return SendWrapperRequest(0, KovoControlCode(KOVO_FUNCTION_GetCornerTapOffset), &query,
                              sizeof query, reply, sizeof *reply);
}

DWORD WINAPI IOCTL_SetCornerDTap(DWORD value) {
    return SendCornerValue(KovoControlCode(KOVO_FUNCTION_SetCornerDTap), value);
}

DWORD WINAPI IOCTL_SetCornerDTap_UR(DWORD value) {
    return SendCornerValue(KovoControlCode(KOVO_FUNCTION_SetCornerDTap_UR), value);
}

DWORD WINAPI IOCTL_SetCornerDTapTime(DWORD value) {
    return SendCornerValue(KovoControlCode(KOVO_FUNCTION_SetCornerDTapTime), value);
}

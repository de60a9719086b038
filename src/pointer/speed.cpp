// Speed, sensitivity and acceleration: how fast the pointer moves. Each setting is one request;
// the library keeps no copy and checks no range.
#include "core/driver_channel.h"

namespace {

#pragma pack(push, 1)
struct SpeedBlock {
    DWORD Zero;
    DWORD Selector;
    DWORD Value;
};
#pragma pack(pop)
TACTO_CHECK_LAYOUT(SpeedBlock);
TACTO_CHECK_LAYOUT(SpeedQueryBlock);

}  // namespace

DWORD WINAPI IOCTL_GetSensitivity(DWORD legacyDevice, LPVOID reply, DWORD replySize) {
    return SendWrapperRequest(legacyDevice, KovoControlCode(KOVO_FUNCTION_GetSensitivity), nullptr,
                              0, reply, replySize);
}

// The sensitivity, ballistic curve and rotation go out as the low 16 bits of the value.
DWORD WINAPI IOCTL_SetSensitivity(DWORD legacyDevice, DWORD value) {
    return SendSettingBlock(legacyDevice, KovoControlCode(KOVO_FUNCTION_SetSensitivity),
                            LOWORD(value));
}

DWORD WINAPI IOCTL_GetBallisticCurve(DWORD legacyDevice, LPVOID reply, DWORD replySize) {
    return SendWrapperRequest(legacyDevice, KovoControlCode(KOVO_FUNCTION_GetBallisticCurve),
                              nullptr, 0, reply, replySize);
}

DWORD WINAPI IOCTL_SetBallisticCurve(DWORD legacyDevice, DWORD value) {
    return SendSettingBlock(legacyDevice, KovoControlCode(KOVO_FUNCTION_SetBallisticCurve),
                            LOWORD(value));
}

DWORD WINAPI IOCTL_SetRotation(DWORD legacyDevice, DWORD value) {
    return SendSettingBlock(legacyDevice, KovoControlCode(KOVO_FUNCTION_SetRotation),
                            LOWORD(value));
}

DWORD WINAPI IOCTL_GetSpeed(DWORD legacyDevice, DWORD selector, LPDWORD value) {
    // The caller's value goes out in the block; the driver's reply replaces it in place.
    if (!value) return TACTO_ERROR_INVALID_PARAMETER;
    const SpeedBlock block{0, selector, *value};
    return SendWrapperRequest(legacyDevice, KovoControlCode(KOVO_FUNCTION_GetSpeed), &block,
                              sizeof block, value, sizeof *value);
}

DWORD WINAPI IOCTL_SetSpeed(DWORD legacyDevice, DWORD selector, DWORD value) {
    const SpeedBlock block{0, selector, value};
    return SendWrapperRequest(legacyDevice, KovoControlCode(KOVO_FUNCTION_SetSpeed), &block,
                              sizeof block, nullptr, 0);
}

DWORD WINAPI IOCTL_SetVariableAccTable(const TactoVariableAccTable* table) {
    return SendWrapperRequest(0, KovoControlCode(KOVO_FUNCTION_SetVariableAccTable), table,
                              sizeof *table, nullptr, 0);
}

DWORD WINAPI IOCTL_GetVariableAccTable(TactoVariableAccTable* table) {
    // The caller's table goes out as it is, and the driver's reply replaces it.
    return SendWrapperRequest(0, KovoControlCode(KOVO_FUNCTION_GetVariableAccTable), table,
                              sizeof *table, table, sizeof *table);
}

DWORD WINAPI IOCTL_SetVariableAccTableIndex(DWORD index) {
    return SendWrapperRequest(0, KovoControlCode(KOVO_FUNCTION_SetVariableAccTableIndex), &index,
                              sizeof index, nullptr, 0);
}

DWORD WINAPI IOCTL_GetVariableAccTableIndex(LPDWORD index) {
    return SendWrapperRequest(0, KovoControlCode(KOVO_FUNCTION_GetVariableAccTableIndex), nullptr,
                              0, index, sizeof *index);
}

DWORD WINAPI IOCTL_Set_SpRaw_Acc(LPCVOID block, DWORD size) {
    // One request carries at most kMaxInputBlockSize bytes; a larger block is the caller's
    // mistake, refused like any other argument.
    if (size > kMaxInputBlockSize) return TACTO_ERROR_INVALID_PARAMETER;
    return SendWrapperRequest(0, KovoControlCode(KOVO_FUNCTION_Set_SpRaw_Acc), block, size, nullptr,
                              0);
}

DWORD WINAPI IOCTL_Get_SpRaw_Acc(LPVOID block, DWORD size) {
    return SendWrapperRequest(0, KovoControlCode(KOVO_FUNCTION_Get_SpRaw_Acc), nullptr, 0, block,
                              size);
}

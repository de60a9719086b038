// Device identity and status queries: what device the driver talks to and how it is doing.
// The library hands the caller's buffer to the driver and does not interpret any reply.
#include "core/driver_channel.h"

namespace {

// The block of the queries that carry no field: 16 zero bytes.
struct EmptyQueryBlock {
    BYTE Reserved[16];
};
TACTO_CHECK_LAYOUT(EmptyQueryBlock);

#pragma pack(push, 1)
struct ButtonCountBlock {
    DWORD Zero;
    DWORD Second;
    DWORD Value;
};
#pragma pack(pop)
TACTO_CHECK_LAYOUT(ButtonCountBlock);

DWORD SendEmptyQuery(DWORD legacyDevice, DWORD function, LPVOID reply, DWORD replySize) {
    const EmptyQueryBlock block{};
    return SendWrapperRequest(legacyDevice, KovoControlCode(function), &block, sizeof block, reply,
                              replySize);
}

// The device type queries are retried while the device bus is being reset.
DWORD SendEmptyQueryWithBusyRetry(DWORD legacyDevice, DWORD function, LPVOID reply,
                                  DWORD replySize) {
    const EmptyQueryBlock block{};
    LegacyDeviceNameBuffer name;
    LoadLegacyDeviceName(name);
    return BusyRetry(legacyDevice, MakeDriverRequest(name, KovoControlCode(function), &block,
                                                     sizeof block, reply, replySize));
}

}  // namespace

DWORD WINAPI IOCTL_GetVersion(DWORD legacyDevice, LPVOID reply, DWORD replySize) {
    return SendEmptyQuery(legacyDevice, KOVO_FUNCTION_GetVersion, reply, replySize);
}

DWORD WINAPI IOCTL_GetDeviceType(DWORD legacyDevice, LPVOID reply, DWORD replySize) {
    return SendEmptyQueryWithBusyRetry(legacyDevice, KOVO_FUNCTION_GetDeviceType, reply, replySize);
}

DWORD WINAPI IOCTL_GetDeviceType2(DWORD legacyDevice, LPVOID reply, DWORD replySize) {
    return SendEmptyQueryWithBusyRetry(legacyDevice, KOVO_FUNCTION_GetDeviceType2, reply,
                                       replySize);
}

DWORD WINAPI IOCTL_GetTouchPadStatus(DWORD legacyDevice, LPDWORD status) {
    return SendWrapperRequest(legacyDevice, KovoControlCode(KOVO_FUNCTION_GetTouchPadStatus),
                              nullptr, 0, status, sizeof *status);
}

DWORD WINAPI IOCTL_GetDeviceStatus(DWORD legacyDevice, LPVOID reply, DWORD replySize) {
    return SendEmptyQuery(legacyDevice, KOVO_FUNCTION_GetDeviceStatus, reply, replySize);
}

DWORD WINAPI IOCTL_GetDrvSettings(DWORD legacyDevice, LPVOID reply, DWORD replySize) {
    return SendEmptyQuery(legacyDevice, KOVO_FUNCTION_GetDrvSettings, reply, replySize);
}

DWORD WINAPI IOCTL_GetDeviceID(DWORD legacyDevice, LPVOID reply, DWORD replySize) {
    return SendEmptyQuery(legacyDevice, KOVO_FUNCTION_GetDeviceID, reply, replySize);
}

DWORD WINAPI IOCTL_SearchDevices(DWORD legacyDevice, LPVOID reply, DWORD replySize) {
    return SendEmptyQuery(legacyDevice, KOVO_FUNCTION_SearchDevices, reply, replySize);
}

DWORD WINAPI IOCTL_GetButtonCount(DWORD legacyDevice, DWORD second, LPDWORD count) {
    // The caller's value goes out in the block; the driver's reply replaces it in place.
    if (!count) return TACTO_ERROR_INVALID_PARAMETER;
    const ButtonCountBlock block{0, second, *count};
    return SendWrapperRequest(legacyDevice, KovoControlCode(KOVO_FUNCTION_GetButtonCount), &block,
                              sizeof block, count, sizeof *count);
}

DWORD WINAPI IOCTL_MouseGetInitStatus(LPDWORD status) {
    return SendWrapperRequest(0, KovoControlCode(KOVO_FUNCTION_MouseGetInitStatus), nullptr, 0,
                              status, sizeof *status);
}

DWORD WINAPI IOCTL_GetDevCaps(TactoDevCapsBlock* capabilities) {
    if (DWORD refused = CheckSizeWord(capabilities, TACTO_BOX_GetDevCaps)) return refused;
    return SendWrapperRequest(0, KovoControlCode(KOVO_FUNCTION_GetDevCaps), nullptr, 0,
                              capabilities, TACTO_DEVCAPS_SIZE);
}

DWORD WINAPI IOCTL_GetPacketFormat(DWORD value, LPWORD reply) {
    const DWORD block = LOWORD(value);  // the 16-bit value, zero-extended
    return SendWrapperRequest(0, KovoControlCode(KOVO_FUNCTION_GetPacketFormat), &block,
                              sizeof block, reply, sizeof *reply);
}

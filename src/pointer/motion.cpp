// Motion modes and tracking: movement on or off, absolute and display modes, inertial movement,
// the tracking switch, the shortening setting and the glide extension settings block.
#include "core/driver_channel.h"

namespace {

#pragma pack(push, 1)
// Only the low byte of the caller's value is sent; the second byte stays 0.
struct AbsoluteModeBlock {
    BYTE Value;
    BYTE Zero;
};

// Two 16-bit fields packed into four bytes, First at offset 0 and Second at offset 2.
struct DisplayModeBlock {
    WORD First;
    WORD Second;
};
#pragma pack(pop)
TACTO_CHECK_LAYOUT(AbsoluteModeBlock);
TACTO_CHECK_LAYOUT(DisplayModeBlock);

}  // namespace

// All 32 bits of the value go out unchanged. The signature has no device parameter, so 0 is passed
// in its place.
DWORD WINAPI IOCTL_EnableMovement(DWORD value) {
    return SendSettingBlock(0, KovoControlCode(KOVO_FUNCTION_EnableMovement), value);
}

// LOWORD drops the upper half of each argument without an error: first 0x00010002 and second 3 go
// out as the words 2 and 3.
DWORD WINAPI IOCTL_SetDisplayMode(DWORD legacyDevice, DWORD first, DWORD second) {
    return SendSettingBlock(legacyDevice, KovoControlCode(KOVO_FUNCTION_SetDisplayMode),
                            DisplayModeBlock{LOWORD(first), LOWORD(second)});
}

// Only bits 0 to 7 count: 0x1FF is sent as the bytes FF 00, and 0x100 gives the same block as 0.
DWORD WINAPI IOCTL_SetAbsolute(DWORD legacyDevice, DWORD value) {
    return SendSettingBlock(legacyDevice, KovoControlCode(KOVO_FUNCTION_SetAbsolute),
                            AbsoluteModeBlock{LOBYTE(value), 0});
}

DWORD WINAPI IOCTL_EnableInertialMovement(DWORD value) {
    return SendSettingBlock(0, KovoControlCode(KOVO_FUNCTION_EnableInertialMovement), value);
}

DWORD WINAPI IOCTL_SetDisableTracking(DWORD legacyDevice, DWORD value) {
    return SendSettingBlock(legacyDevice, KovoControlCode(KOVO_FUNCTION_SetDisableTracking), value);
}

// The request has no input. The four-byte reply goes to the caller's variable, while the return
// value is the status of the request, not the setting.
DWORD WINAPI IOCTL_GetDisableTracking(DWORD legacyDevice, LPDWORD value) {
    return SendWrapperRequest(legacyDevice, KovoControlCode(KOVO_FUNCTION_GetDisableTracking),
                              nullptr, 0, value, sizeof *value);
}

DWORD WINAPI IOCTL_SetMuShortening(DWORD value) {
    return SendSettingBlock(0, KovoControlCode(KOVO_FUNCTION_SetMuShortening), value);
}

DWORD WINAPI IOCTL_GetMuShortening(LPDWORD value) {
    return SendWrapperRequest(0, KovoControlCode(KOVO_FUNCTION_GetMuShortening), nullptr, 0, value,
                              sizeof *value);
}

// The caller's structure is itself the input block, with no packed copy in between, so a change to
// its fields or padding changes the bytes sent.
DWORD WINAPI IOCTL_SetGlideExtendSetting(const TactoGlideExtendSettings* settings) {
    return SendWrapperRequest(0, KovoControlCode(KOVO_FUNCTION_SetGlideExtendSetting), settings,
                              sizeof *settings, nullptr, 0);
}

DWORD WINAPI IOCTL_GetGlideExtendSetting(TactoGlideExtendSettings* settings) {
    return SendWrapperRequest(0, KovoControlCode(KOVO_FUNCTION_GetGlideExtendSetting), nullptr, 0,
                              settings, sizeof *settings);
}

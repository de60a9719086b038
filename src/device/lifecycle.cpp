// Device lifecycle, ports and power: initialise and select the device, tell the driver about
// it, change its modes and power state, and reach its ports. Every request is built from the
// arguments alone; the library reads no reply except where the caller receives it.
#include "core/driver_channel.h"

namespace {

#pragma pack(push, 1)
struct PacketFormatChangeBlock {
    WORD First;
    WORD Second;
    BYTE Reserved[4];
};

struct PortWriteBlock {
    WORD Port;
    WORD Value;  // the 8-bit value, zero-extended
};

struct PortRequestBlock {
    BYTE First;
    BYTE Second;
    BYTE Third;
    BYTE Reserved;
};
#pragma pack(pop)
TACTO_CHECK_LAYOUT(PacketFormatChangeBlock);
TACTO_CHECK_LAYOUT(PortWriteBlock);
TACTO_CHECK_LAYOUT(PortRequestBlock);

}  // namespace

DWORD WINAPI IOCTL_Init_Device(void) {
    return SendWrapperRequest(0, KovoControlCode(KOVO_FUNCTION_Init_Device), nullptr, 0, nullptr,
                              0);
}

DWORD WINAPI IOCTL_ReInitDevice(DWORD value) {
    return SendSettingBlock(0, KovoControlCode(KOVO_FUNCTION_ReInitDevice), value);
}

DWORD WINAPI IOCTL_ReInitialize(DWORD legacyDevice) {
    const WORD block = 0;
    return SendSettingBlock(legacyDevice, KovoControlCode(KOVO_FUNCTION_ReInitialize), block);
}

DWORD WINAPI IOCTL_RefreshSettings(DWORD device) {
    // The device goes both into the block and to the channel as the legacy device argument.
    return SendSettingBlock(device, KovoControlCode(KOVO_FUNCTION_RefreshSettings), device);
}

DWORD WINAPI IOCTL_SelectDevice(DWORD device) {
    return SendSettingBlock(0, KovoControlCode(KOVO_FUNCTION_SelectDevice), device);
}

DWORD WINAPI IOCTL_NotifyPnPIDNumber(DWORD legacyDevice, DWORD identity) {
    return SendSettingBlock(legacyDevice, KovoControlCode(KOVO_FUNCTION_NotifyPnPIDNumber),
                            identity);
}

DWORD WINAPI IOCTL_ChangePacketFormat(DWORD first, DWORD second) {
    const PacketFormatChangeBlock block{LOWORD(first), LOWORD(second), {}};
    return SendWrapperRequest(0, KovoControlCode(KOVO_FUNCTION_ChangePacketFormat), &block,
                              sizeof block, nullptr, 0);
}

DWORD WINAPI IOCTL_SetDeviceToXYZZMode(DWORD value) {
    return SendWrapperRequest(0, KovoControlCode(KOVO_FUNCTION_SetDeviceToXYZZMode), &value,
                              sizeof value, nullptr, 0);
}

DWORD WINAPI IOCTL_SetPowerStatus(DWORD powerState) {
    return SendSettingBlock(0, KovoControlCode(KOVO_FUNCTION_SetPowerStatus), powerState);
}

DWORD WINAPI IOCTL_GetPort(DWORD legacyDevice, DWORD port, LPDWORD value) {
    const WORD block = LOWORD(port);
    return SendWrapperRequest(legacyDevice, KovoControlCode(KOVO_FUNCTION_GetPort), &block,
                              sizeof block, value, sizeof *value);
}

DWORD WINAPI IOCTL_SetPort(DWORD legacyDevice, DWORD port, DWORD value) {
    const PortWriteBlock block{LOWORD(port), LOBYTE(value)};
    return SendWrapperRequest(legacyDevice, KovoControlCode(KOVO_FUNCTION_SetPort), &block,
                              sizeof block, nullptr, 0);
}

DWORD WINAPI IOCTL_RequestGPIOPort(DWORD legacyDevice, DWORD first, DWORD second, DWORD third) {
    const PortRequestBlock block{LOBYTE(first), LOBYTE(second), LOBYTE(third), 0};
    BYTE reply;  // a discarded reply of one byte
    return SendWrapperRequest(legacyDevice, KovoControlCode(KOVO_FUNCTION_RequestGPIOPort), &block,
                              sizeof block, &reply, sizeof reply);
}

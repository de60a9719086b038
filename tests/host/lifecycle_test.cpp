// Device lifecycle, ports and power.
#include "fixture.h"
#include "wire.h"

namespace tacto_test {
namespace {

// The arguments carry high bits or bytes that show which part reaches the device.
// ChangePacketFormat gets 0xFFFF0001 and 0xABCD0002 and expects 01 00 02 00 and four zeros, so the
// upper halves are dropped. SetPort gets 0xFFFFFFAB as its value and expects AB 00; a
// sign-extended byte would give AB FF. ReInitialize sends two zero bytes even for 0xFFFFFFFF. The
// 3 given first to NotifyPnPIDNumber and the 9 given first to RequestGPIOPort appear nowhere in
// the expected bytes.
const WireCase kLifecycleCases[] = {
    {"Init_Device", [](BYTE*) { return Vxd_Init_Device(); }, 0xD82628C4, {}, Output::None, 0},
    {"ReInitDevice", [](BYTE*) { return IOCTL_ReInitDevice(0x89ABCDEF); }, 0xD826241C,
     framed(le32({0x89ABCDEF})), Output::Local, 2},
    {"ReInitializeSendsTwoZeroBytes", [](BYTE*) { return Kovo_ReInitialize(0xFFFFFFFF); },
     0xD8262464, framed({0x00, 0x00}), Output::Local, 2},
    {"RefreshSettings", [](BYTE*) { return IOCTL_RefreshSettings(7); }, 0xD826259C,
     framed({0x07, 0x00, 0x00, 0x00}), Output::Local, 2},
    {"SelectDevice", [](BYTE*) { return Vxd_SelectDevice(0x01020304); }, 0xD82625B8,
     framed(le32({0x01020304})), Output::Local, 2},
    {"NotifyPnPIDNumber", [](BYTE*) { return Kovo_NotifyPnPIDNumber(3, 0xFEDC0042); }, 0xD82628CC,
     framed(le32({0xFEDC0042})), Output::Local, 2},
    {"ChangePacketFormatSendsLowWordsAndAZeroTail",
     [](BYTE*) { return Kovo_ChangePacketFormat(0xFFFF0001, 0xABCD0002); }, 0xD8262AC8,
     framed({0x01, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00}), Output::None, 0},
    {"SetDeviceToXYZZModeNamesNoReply", [](BYTE*) { return IOCTL_SetDeviceToXYZZMode(5); },
     0xD8263080, framed(le32({5})), Output::None, 0},
    {"SetPowerStatusNamesAReplyWord", [](BYTE*) { return Vxd_SetPowerStatus(5); }, 0xD8262AA4,
     framed(le32({5})), Output::Local, 2},
    {"GetPortReadsTheLowWordOfThePort",
     [](BYTE* b) { return IOCTL_GetPort(1, 0xFFFF0060, reinterpret_cast<LPDWORD>(b)); }, 0xD8262A94,
     framed({0x60, 0x00}), Output::Caller, 4},
    {"SetPortZeroExtendsTheValueByte",
     [](BYTE*) { return Kovo_SetPort(1, 0x12340064, 0xFFFFFFAB); }, 0xD8262A90,
     framed({0x64, 0x00, 0xAB, 0x00}), Output::None, 0},
    {"RequestGPIOPortSendsThreeBytesAndAsksForOne",
     [](BYTE*) { return Vxd_RequestGPIOPort(9, 0x101, 0x202, 0xFFFFFF03); }, 0xD8262A9C,
     framed({0x01, 0x02, 0x03, 0x00}), Output::Local, 1},
};
// A further lifecycle call gets its wire check from a row in the table above, with no test body of
// its own here.
TACTO_WIRE_TESTS(Lifecycle, kLifecycleCases);

}  // namespace
}  // namespace tacto_test

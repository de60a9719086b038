// Device lifecycle, ports and power, end to end.
#include "rows.h"

namespace tacto_wine {
namespace {

// Arguments are wider than what is sent, so that a wrong cut shows in the input. SetPort turns
// 0x12340064 into 64 00 and 0xFFFFFFAB into AB 00: the port keeps its low word, the value only its
// low byte. RequestGPIOPort sends 01 02 03 and a zero byte, without the 9. Each row starts from a
// reset driver, so a row that reads a stored value has to store it itself, through After.
const E2eCase kLifecycleCases[] = {
    {"Init_Device", [](BYTE*) { return TACTO_DLL_EXPORT(Vxd_Init_Device)(); }, 0xD82628C4, kNoInput,
     0, kNoReply},
    {"ReInitDevice", [](BYTE*) { return TACTO_DLL_EXPORT(IOCTL_ReInitDevice)(0x89ABCDEF); },
     0xD826241C, framed(le32({0x89ABCDEF})), 2, kNoReply},
    {"ReInitializeSendsTwoZeroBytes",
     [](BYTE*) { return TACTO_DLL_EXPORT(Kovo_ReInitialize)(0xFFFFFFFF); }, 0xD8262464,
     framed({0x00, 0x00}), 2, kNoReply},
    {"RefreshSettings", [](BYTE*) { return TACTO_DLL_EXPORT(IOCTL_RefreshSettings)(7); },
     0xD826259C, framed(le32({7})), 2, kNoReply},
    {"SelectDevice", [](BYTE*) { return TACTO_DLL_EXPORT(Vxd_SelectDevice)(0x01020304); },
     0xD82625B8, framed(le32({0x01020304})), 2, kNoReply},
    {"NotifyPnPIDNumber",
     [](BYTE*) { return TACTO_DLL_EXPORT(Kovo_NotifyPnPIDNumber)(3, 0xFEDC0042); }, 0xD82628CC,
     framed(le32({0xFEDC0042})), 2, kNoReply},
    {"ChangePacketFormatSendsLowWordsAndAZeroTail",
     [](BYTE*) { return TACTO_DLL_EXPORT(Kovo_ChangePacketFormat)(0xFFFF0001, 0xABCD0002); },
     0xD8262AC8, framed({0x01, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00}), 0, kNoReply},
    // The driver keeps the format by the value's low word.
    {"GetPacketFormatAfterChangePacketFormat",
     [](BYTE* b) {
         // The setup stores format 2 under the value 1, and this call asks with 0x10001. Both have
         // the low word 1, so the query must find that 2; sending the high word too would make the
         // input 01 00 01 00.
         return TACTO_DLL_EXPORT(IOCTL_GetPacketFormat)(0x10001, reinterpret_cast<LPWORD>(b));
     },
     0xD8262ACC, framed({0x01, 0x00, 0x00, 0x00}), 2, le16({2}),
     After([] { return TACTO_DLL_EXPORT(IOCTL_ChangePacketFormat)(1, 2); })},
    {"SetDeviceToXYZZModeNamesNoReply",
     [](BYTE*) { return TACTO_DLL_EXPORT(IOCTL_SetDeviceToXYZZMode)(5); }, 0xD8263080,
     framed(le32({5})), 0, kNoReply},
    {"SetPowerStatus", [](BYTE*) { return TACTO_DLL_EXPORT(Vxd_SetPowerStatus)(5); }, 0xD8262AA4,
     framed(le32({5})), 2, kNoReply},
    {"SetPortZeroExtendsTheValueByte",
     [](BYTE*) { return TACTO_DLL_EXPORT(Kovo_SetPort)(1, 0x12340064, 0xFFFFFFAB); }, 0xD8262A90,
     framed({0x64, 0x00, 0xAB, 0x00}), 0, kNoReply},
    {"GetPortAfterSetPortReadsTheLowWordOfThePort",
     [](BYTE* b) { return TACTO_DLL_EXPORT(IOCTL_GetPort)(1, 0xFFFF0060, Words(b)); }, 0xD8262A94,
     framed({0x60, 0x00}), 4, le32({0xAB}),
     After([] { return TACTO_DLL_EXPORT(Vxd_SetPort)(0, 0x60, 0xAB); })},
    {"RequestGPIOPortSendsThreeBytesAndAsksForOne",
     [](BYTE*) { return TACTO_DLL_EXPORT(Vxd_RequestGPIOPort)(9, 0x101, 0x202, 0xFFFFFF03); },
     0xD8262A9C, framed({0x01, 0x02, 0x03, 0x00}), 1, kNoReply},
};
// Each row becomes a test of its own, named after the row. GoogleTest accepts only letters, digits
// and underscores in such names and no duplicates within a table, which limits what a new row can
// be called.
TACTO_E2E_TESTS(Lifecycle, kLifecycleCases);

}  // namespace
}  // namespace tacto_wine

// Buttons, button areas and LEDs, end to end.
#include "rows.h"

namespace tacto_wine {
namespace {

// Serves both as the caller's block and as the middle of the expected request, so the three rows
// that use it show that the bytes pass through unchanged. With 4 zero bytes before and 128 after,
// the framed payload is 4 + 132 + 128 = 264 bytes.
const Bytes kButtonFunction = Pattern(TACTO_BUTTON_FUNCTION_SIZE, 1);
// The caller's 132 bytes behind a zero word, and zeros up to the block's size.
const Bytes kButtonFunctionEx = framed(zeros(4) + kButtonFunction + zeros(128));

// Views a row's raw buffer as the block the export takes. The buffer must already hold the pattern
// when the call runs.
const TactoButtonFunctionBlock* AsButtonFunction(BYTE* b) {
    return reinterpret_cast<const TactoButtonFunctionBlock*>(b);
}

// The arguments are chosen so that a wrong width shows. 0x30201 arrives as 01 02 without its 03;
// 0x101 keeps only 01 and is padded to two bytes; 0x1FF keeps only FF and is padded to four;
// 0xFFFF0234 arrives as 34 02. Rows that expect le32 pass all 32 bits: 0x100 would become 0 if cut
// to a byte. Nonzero first arguments of the two-argument calls (1, 2, 4, 5) have no place in the
// expected request. The LED read gets 0x10001 back only because its row sets that value first.
const E2eCase kButtonCases[] = {
    // The 16-bit values lose their high bits, the byte values all but the low byte.
    {"SetMbutton", [](BYTE*) { return TACTO_DLL_EXPORT(IOCTL_SetMbutton)(1, 0x30201); }, 0xD8262434,
     framed({0x01, 0x02}), 2, kNoReply},
    {"SwapButtons", [](BYTE*) { return TACTO_DLL_EXPORT(Vxd_SwapButtons)(0, 0x101); }, 0xD8262438,
     framed({0x01, 0x00}), 2, kNoReply},
    {"SetButtonFunction",
     [](BYTE*) { return TACTO_DLL_EXPORT(Kovo_SetButtonFunction)(2, 0x87654321); }, 0xD8262444,
     framed(le32({0x87654321})), 2, kNoReply},
    {"RightBtnEmulation", [](BYTE*) { return TACTO_DLL_EXPORT(IOCTL_RightBtnEmulation)(0, 0x1FF); },
     0xD8262448, framed({0xFF, 0x00, 0x00, 0x00}), 2, kNoReply},
    {"SetPZButtonFunctionEx",
     [](BYTE* b) { return TACTO_DLL_EXPORT(IOCTL_SetPZButtonFunctionEx)(4, AsButtonFunction(b)); },
     0xD8262A60, kButtonFunctionEx, 0, kNoReply, HoldingBytes(kButtonFunction)},
    {"SetSPButtonFunctionEx",
     [](BYTE* b) { return TACTO_DLL_EXPORT(Vxd_SetSPButtonFunctionEx)(0, AsButtonFunction(b)); },
     0xD8262A64, kButtonFunctionEx, 0, kNoReply, HoldingBytes(kButtonFunction)},
    {"SetMiceButtonFunctionEx",
     [](BYTE* b) { return TACTO_DLL_EXPORT(Kovo_SetMiceButtonFunctionEx)(0, AsButtonFunction(b)); },
     0xD8262A68, kButtonFunctionEx, 0, kNoReply, HoldingBytes(kButtonFunction)},
    {"SetButtonLED", [](BYTE*) { return TACTO_DLL_EXPORT(IOCTL_SetButtonLED)(0, 0x10001); },
     0xD8262A84, framed(le32({0x10001})), 0, kNoReply},
    {"GetButtonLEDAfterSetButtonLED",
     [](BYTE* b) { return TACTO_DLL_EXPORT(Vxd_GetButtonLED)(5, Words(b)); }, 0xD8262A88, kNoInput,
     4, le32({0x10001}), After([] { return TACTO_DLL_EXPORT(Kovo_SetButtonLED)(0, 0x10001); })},
    {"SetEcoLed", [](BYTE*) { return TACTO_DLL_EXPORT(Kovo_SetEcoLed)(0xFFFFFFFF); }, 0xD8262AE4,
     framed(le32({0xFFFFFFFF})), 0, kNoReply},
    {"DisableButtonClick", [](BYTE*) { return TACTO_DLL_EXPORT(IOCTL_DisableButtonClick)(0x100); },
     0xD8262AE8, framed(le32({0x100})), 2, kNoReply},
    {"SwapButtonArea", [](BYTE*) { return TACTO_DLL_EXPORT(Vxd_SwapButtonArea)(0, 0xFFFF0234); },
     0xD8262AEC, framed({0x34, 0x02}), 0, kNoReply},
    {"SetButtonZoneFilter",
     [](BYTE*) { return TACTO_DLL_EXPORT(Kovo_SetButtonZoneFilter)(0x80000000); }, 0xD8262AF0,
     framed(le32({0x80000000})), 2, kNoReply},
};
TACTO_E2E_TESTS(Buttons, kButtonCases);

}  // namespace
}  // namespace tacto_wine

// Tapping, end to end.
#include "rows.h"

namespace tacto_wine {
namespace {

// 0x1FF shows the cut to a byte: bit 8 is lost and FF 00 goes out, and the query after Tapping
// reads back 0xFF. SetTapEventFlags is not cut, so 0x80000001 goes out as 01 00 00 80. The corner
// offsets 0xFFFF0123 and 0x10456 become the words 0x0123 and 0x0456, sent low byte first as 23 01
// 56 04. The leading arguments 7, 3 and 1 do not show up in the inputs. GetCornerTapOffset differs
// from GetTapping in that it sends a zero word of its own, so its row expects an input where the
// other expects none.
const E2eCase kTappingCases[] = {
    // The byte-valued settings send the low byte only, then a zero byte.
    {"Tapping", [](BYTE*) { return TACTO_DLL_EXPORT(IOCTL_Tapping)(7, 0x1FF); }, 0xD826240C,
     framed({0xFF, 0x00}), 2, kNoReply},
    {"GetTappingAfterTapping", [](BYTE* b) { return TACTO_DLL_EXPORT(Vxd_GetTapping)(Words(b)); },
     0xD8262458, kNoInput, 4, le32({0xFF}),
     After([] { return TACTO_DLL_EXPORT(Kovo_Tapping)(0, 0x1FF); })},
    {"SetTapSettings", [](BYTE*) { return TACTO_DLL_EXPORT(Kovo_SetTapSettings)(0, 0x1FF); },
     0xD8262410, framed({0xFF, 0x00}), 2, kNoReply},
    {"SetTapEventFlags", [](BYTE*) { return TACTO_DLL_EXPORT(IOCTL_SetTapEventFlags)(0x80000001); },
     0xD826244C, framed({0x01, 0x00, 0x00, 0x80}), 2, kNoReply},
    {"EnableHwTapping", [](BYTE*) { return TACTO_DLL_EXPORT(Vxd_EnableHwTapping)(3, 0xABCD01FF); },
     0xD8262590, framed({0xFF, 0x00}), 2, kNoReply},
    // Each offset loses its high 16 bits.
    {"SetCornerTapOffset",
     [](BYTE*) { return TACTO_DLL_EXPORT(IOCTL_SetCornerTapOffset)(1, 0xFFFF0123, 0x10456); },
     0xD8262450, framed({0x23, 0x01, 0x56, 0x04}), 2, kNoReply},
    {"GetCornerTapOffsetAfterSetCornerTapOffset",
     [](BYTE* b) { return TACTO_DLL_EXPORT(Kovo_GetCornerTapOffset)(Words(b)); },
     0xD8262454,
     framed({0x00, 0x00}),
     4,
     {0x23, 0x01, 0x56, 0x04},
     After([] { return TACTO_DLL_EXPORT(Vxd_SetCornerTapOffset)(0, 0x123, 0x456); })},
    // The corner settings name no output.
    {"SetCornerDTap", [](BYTE*) { return TACTO_DLL_EXPORT(IOCTL_SetCornerDTap)(0x12345678); },
     0xD8262ADC, framed(le32({0x12345678})), 0, kNoReply},
    {"SetCornerDTap_UR", [](BYTE*) { return TACTO_DLL_EXPORT(Vxd_SetCornerDTap_UR)(0xFFFFFFFE); },
     0xD8262AE0, framed(le32({0xFFFFFFFE})), 0, kNoReply},
    {"SetCornerDTapTime", [](BYTE*) { return TACTO_DLL_EXPORT(Kovo_SetCornerDTapTime)(250); },
     0xD8262AC0, framed(le32({250})), 0, kNoReply},
};
TACTO_E2E_TESTS(Tapping, kTappingCases);

}  // namespace
}  // namespace tacto_wine

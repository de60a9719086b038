// Pointing stick settings, end to end. The value settings send all 32 bits of the value.
#include "rows.h"

namespace tacto_wine {
namespace {

// Values such as 0x80000001, 0x00010001 and 0x20000 have bits above the low 16, so a setter that
// cut its value to a word would fail its row. The output size stays 2 for these setters although
// they send four bytes. The button area sends its five arguments as five words in call order and
// names no output. GetSP_ButtonPresence has no setter before it: the 1 it expects is what the
// driver answers unprompted.
const E2eCase kStickCases[] = {
    {"EnableFB", [](BYTE*) { return TACTO_DLL_EXPORT(IOCTL_EnableFB)(0x80000001); }, 0xD82625B4,
     framed(le32({0x80000001})), 2, kNoReply},
    {"SetSPTapping", [](BYTE*) { return TACTO_DLL_EXPORT(Vxd_SetSPTapping)(0x00010001); },
     0xD82625BC, framed(le32({0x00010001})), 2, kNoReply},
    {"SetSPHwTapping", [](BYTE*) { return TACTO_DLL_EXPORT(Kovo_SetSPHwTapping)(0x12345678); },
     0xD82625C0, framed(le32({0x12345678})), 2, kNoReply},
    {"SetSPTapSettings", [](BYTE*) { return TACTO_DLL_EXPORT(IOCTL_SetSPTapSettings)(0xFFFF); },
     0xD82625C4, framed(le32({0xFFFF})), 2, kNoReply},
    {"SetSPFunction", [](BYTE*) { return TACTO_DLL_EXPORT(IOCTL_SetSPFunction)(0x1FF); },
     0xD82625C8, framed(le32({0x1FF})), 2, kNoReply},
    {"SetSPScroll", [](BYTE*) { return TACTO_DLL_EXPORT(Vxd_SetSPScroll)(0xFFFFFFFF); }, 0xD82625CC,
     framed(le32({0xFFFFFFFF})), 2, kNoReply},
    {"SPEnableFB", [](BYTE*) { return TACTO_DLL_EXPORT(Kovo_SPEnableFB)(0x20000); }, 0xD82628B8,
     framed(le32({0x20000})), 2, kNoReply},
    {"SetSPLeftRightButtonAreaRect",
     [](BYTE*) { return TACTO_DLL_EXPORT(Vxd_SetSPLeftRightButtonAreaRect)(1, 2, 3, 4, 5); },
     0xD8262B08, framed(le32({1, 2, 3, 4, 5})), 0, kNoReply},
    {"GetSP_ButtonPresence",
     [](BYTE* b) { return TACTO_DLL_EXPORT(IOCTL_GetSP_ButtonPresence)(Words(b)); }, 0xD8262B0C,
     kNoInput, 4, le32({1})},
};
TACTO_E2E_TESTS(Stick, kStickCases);

}  // namespace
}  // namespace tacto_wine

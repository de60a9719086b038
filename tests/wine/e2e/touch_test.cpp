// Touch detection and pressure, end to end.
#include "rows.h"

namespace tacto_wine {
namespace {

// Most setters here send the full 32 bits; SetTouch is the exception, with 0xFFFF0102 going out as
// 02 01 and its first argument, 6, left out. The query rows store a value through After and expect
// all 32 bits back, so 0x0BADF00D would come back changed if either direction cut it. Those rows
// call setter and query by different name prefixes, which ties the variants to the same driver
// setting. ForceCompensation takes no argument, and its request has neither input nor output.
const E2eCase kTouchCases[] = {
    {"SetTouchSensitivity",
     [](BYTE*) { return TACTO_DLL_EXPORT(IOCTL_SetTouchSensitivity)(0xFFFFFFFF); }, 0xD82625D8,
     framed(le32({0xFFFFFFFF})), 2, kNoReply},
    {"GetTouchSensitivityAfterSetTouchSensitivity",
     [](BYTE* b) { return TACTO_DLL_EXPORT(Vxd_GetTouchSensitivity)(Words(b)); }, 0xD82625DC,
     kNoInput, 4, le32({0x0BADF00D}),
     After([] { return TACTO_DLL_EXPORT(Kovo_SetTouchSensitivity)(0x0BADF00D); })},
    {"SetZThresholdMode",
     [](BYTE*) { return TACTO_DLL_EXPORT(Kovo_SetZThresholdMode)(0x01020304); }, 0xD8262630,
     framed(le32({0x01020304})), 2, kNoReply},
    {"GetZThresholdModeAfterSetZThresholdMode",
     [](BYTE* b) { return TACTO_DLL_EXPORT(IOCTL_GetZThresholdMode)(Words(b)); }, 0xD8262634,
     kNoInput, 4, le32({0x01020304}),
     After([] { return TACTO_DLL_EXPORT(Vxd_SetZThresholdMode)(0x01020304); })},
    {"SetPressSelect", [](BYTE*) { return TACTO_DLL_EXPORT(Vxd_SetPressSelect)(0x80000001); },
     0xD8262638, framed(le32({0x80000001})), 2, kNoReply},
    {"SetSpZThreshold", [](BYTE*) { return TACTO_DLL_EXPORT(IOCTL_SetSpZThreshold)(0x00C0FFEE); },
     0xD8262640, framed(le32({0x00C0FFEE})), 2, kNoReply},
    {"SetTouchSendsTheLowWord",
     [](BYTE*) { return TACTO_DLL_EXPORT(Kovo_SetTouch)(6, 0xFFFF0102); }, 0xD8262440,
     framed({0x02, 0x01}), 2, kNoReply},
    {"EnabeTouchMode", [](BYTE*) { return TACTO_DLL_EXPORT(Vxd_EnabeTouchMode)(0x11223344); },
     0xD8262908, framed(le32({0x11223344})), 2, kNoReply},
    {"ForceCompensation", [](BYTE*) { return TACTO_DLL_EXPORT(Kovo_ForceCompensation)(); },
     0xD82628FC, kNoInput, 0, kNoReply},
};
TACTO_E2E_TESTS(Touch, kTouchCases);

}  // namespace
}  // namespace tacto_wine

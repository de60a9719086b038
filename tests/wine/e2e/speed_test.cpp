// Speed, sensitivity and acceleration, end to end. Each query follows its setter: the driver
// answers what the setter stored.
#include "rows.h"

namespace tacto_wine {
namespace {

TactoVariableAccTable* Table(BYTE* b) { return reinterpret_cast<TactoVariableAccTable*>(b); }

const Bytes kTable = Pattern(TACTO_VARIABLE_ACC_TABLE_SIZE, 9);
const Bytes kRaw = Pattern(40, 7);
// The largest block that one request carries: the frame less its 16-bit prefix.
const Bytes kLargestRaw = Pattern(KOVO_MAX_INPUT - 2, 1);

const E2eCase kSpeedCases[] = {
    // The driver replies four bytes of the 16-bit setting, whatever the caller's size. The setter
    // by its Vxd_ name, which is the same function as its other two.
    {"GetSensitivityAfterSetSensitivity",
     [](BYTE* b) { return TACTO_DLL_EXPORT(IOCTL_GetSensitivity)(7, b, 10); }, 0xD8262428, kNoInput,
     10, le32({0x1234}), After([] { return TACTO_DLL_EXPORT(Vxd_SetSensitivity)(0, 0xABCD1234); })},
    {"SetSensitivity", [](BYTE*) { return TACTO_DLL_EXPORT(Kovo_SetSensitivity)(1, 0xABCD1234); },
     0xD826242C, framed({0x34, 0x12}), 2, kNoReply},
    {"GetBallisticCurveAfterSetBallisticCurve",
     [](BYTE* b) { return TACTO_DLL_EXPORT(Vxd_GetBallisticCurve)(2, b, 6); }, 0xD8262420, kNoInput,
     6, le32({0x5678}),
     After([] { return TACTO_DLL_EXPORT(IOCTL_SetBallisticCurve)(0, 0xFFFF5678); })},
    {"SetBallisticCurve",
     [](BYTE*) { return TACTO_DLL_EXPORT(IOCTL_SetBallisticCurve)(0, 0xFFFF5678); }, 0xD8262424,
     framed({0x78, 0x56}), 2, kNoReply},
    {"SetRotation", [](BYTE*) { return TACTO_DLL_EXPORT(Vxd_SetRotation)(3, 0x00010002); },
     0xD8262430, framed({0x02, 0x00}), 2, kNoReply},
    // The query sends the value in the caller's word and gets the selector's speed back in it.
    {"GetSpeedAfterSetSpeed",
     [](BYTE* b) { return TACTO_DLL_EXPORT(IOCTL_GetSpeed)(4, 3, Words(b)); }, 0xD8262A58,
     framed(le32({0, 3, 7})), 4, le32({0xDEADBEEF}),
     After([] { return TACTO_DLL_EXPORT(IOCTL_SetSpeed)(0, 3, 0xDEADBEEF); }, Holding({7}))},
    {"SetSpeed", [](BYTE*) { return TACTO_DLL_EXPORT(Kovo_SetSpeed)(5, 3, 0xDEADBEEF); },
     0xD8262A5C, framed(le32({0, 3, 0xDEADBEEF})), 0, kNoReply},
    {"SetVariableAccTable",
     [](BYTE* b) { return TACTO_DLL_EXPORT(IOCTL_SetVariableAccTable)(Table(b)); }, 0xD82628D8,
     framed(kTable), 0, kNoReply, HoldingBytes(kTable)},
    // The query sends the caller's table and gets the stored one back over it.
    {"GetVariableAccTableAfterSetVariableAccTable",
     [](BYTE* b) { return TACTO_DLL_EXPORT(Vxd_GetVariableAccTable)(Table(b)); }, 0xD82628DC,
     framed(Bytes(TACTO_VARIABLE_ACC_TABLE_SIZE, 0x5A)), TACTO_VARIABLE_ACC_TABLE_SIZE, kTable,
     After(
         [] {
             return TACTO_DLL_EXPORT(Kovo_SetVariableAccTable)(
                 reinterpret_cast<const TactoVariableAccTable*>(kTable.data()));
         },
         HoldingBytes(Bytes(TACTO_VARIABLE_ACC_TABLE_SIZE, 0x5A)))},
    {"SetVariableAccTableIndex",
     [](BYTE*) { return TACTO_DLL_EXPORT(Kovo_SetVariableAccTableIndex)(0x01020304); }, 0xD82628E0,
     framed(le32({0x01020304})), 0, kNoReply},
    {"GetVariableAccTableIndexAfterSetVariableAccTableIndex",
     [](BYTE* b) { return TACTO_DLL_EXPORT(IOCTL_GetVariableAccTableIndex)(Words(b)); }, 0xD82628E4,
     kNoInput, 4, le32({0x01020304}),
     After([] { return TACTO_DLL_EXPORT(IOCTL_SetVariableAccTableIndex)(0x01020304); })},
    {"SetSpRawAcc", [](BYTE* b) { return TACTO_DLL_EXPORT(IOCTL_Set_SpRaw_Acc)(b, 40); },
     0xD82628C0, framed(kRaw), 0, kNoReply, HoldingBytes(kRaw)},
    {"SetSpRawAccAsLargeAsARequestCarries",
     [](BYTE* b) { return TACTO_DLL_EXPORT(Vxd_Set_SpRaw_Acc)(b, DWORD(kLargestRaw.size())); },
     0xD82628C0, framed(kLargestRaw), 0, kNoReply, HoldingBytes(kLargestRaw)},
    {"SetSpRawAccEmpty", [](BYTE* b) { return TACTO_DLL_EXPORT(Kovo_Set_SpRaw_Acc)(b, 0); },
     0xD82628C0, kNoInput, 0, kNoReply, HoldingBytes(kRaw)},
    // The driver replies the block set last, however much room the caller gives.
    {"GetSpRawAccAfterSetSpRawAcc",
     [](BYTE* b) { return TACTO_DLL_EXPORT(IOCTL_Get_SpRaw_Acc)(b, 64); }, 0xD8262A8C, kNoInput, 64,
     kRaw,
     After([] { return TACTO_DLL_EXPORT(IOCTL_Set_SpRaw_Acc)(kRaw.data(), DWORD(kRaw.size())); })},
    {"GetSpRawAccEmpty", [](BYTE* b) { return TACTO_DLL_EXPORT(Vxd_Get_SpRaw_Acc)(b, 0); },
     0xD8262A8C, kNoInput, 0, kNoReply,
     After([] { return TACTO_DLL_EXPORT(IOCTL_Set_SpRaw_Acc)(kRaw.data(), DWORD(kRaw.size())); })},
};
TACTO_E2E_TESTS(Speed, kSpeedCases);

}  // namespace
}  // namespace tacto_wine

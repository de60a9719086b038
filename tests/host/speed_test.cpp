// Speed, sensitivity and acceleration.
#include "core/driver_channel.h"
#include "fixture.h"
#include "wire.h"

namespace tacto_test {
namespace {

// Only reinterprets the row's buffer as a table, with no copy, so the library reads and writes the
// bytes that the row fills and checks.
TactoVariableAccTable* Table(BYTE* b) { return reinterpret_cast<TactoVariableAccTable*>(b); }
// Needed by the get row as well as the set row: both requests carry the caller's table as input,
// so both expect 198 bytes of 0x5A going out.
void FillTable(BYTE* b) { memset(b, 0x5A, TACTO_VARIABLE_ACC_TABLE_SIZE); }
// Fills up to the largest block whatever size a row passes, so the 40-byte and empty rows show
// that the size argument alone decides how much is sent.
void FillRaw(BYTE* b) { memset(b, 0x3C, kMaxInputBlockSize); }

// The first argument of the sensitivity, curve, rotation and speed calls never shows up in the
// request: GetSpeed(4, 3, ...) sends 0, 3, 7, where 7 is what the caller's DWORD held before the
// call. The 16-bit setters keep the low half, so 0xABCD1234 goes out as 34 12. A raw block of size
// 0 is still sent, but with no input at all, not even a frame.
const WireCase kSpeedCases[] = {
    {"GetSensitivity",
     [](BYTE* b) { return IOCTL_GetSensitivity(7, b, 10); },
     0xD8262428,
     {},
     Output::Caller,
     10},
    {"SetSensitivity", [](BYTE*) { return Kovo_SetSensitivity(1, 0xABCD1234); }, 0xD826242C,
     framed({0x34, 0x12}), Output::Local, 2},
    {"GetBallisticCurve",
     [](BYTE* b) { return Vxd_GetBallisticCurve(2, b, 6); },
     0xD8262420,
     {},
     Output::Caller,
     6},
    {"SetBallisticCurve", [](BYTE*) { return IOCTL_SetBallisticCurve(0, 0xFFFF5678); }, 0xD8262424,
     framed({0x78, 0x56}), Output::Local, 2},
    {"SetRotation", [](BYTE*) { return Vxd_SetRotation(3, 0x00010002); }, 0xD8262430,
     framed({0x02, 0x00}), Output::Local, 2},
    {"GetSpeed", [](BYTE* b) { return IOCTL_GetSpeed(4, 3, reinterpret_cast<LPDWORD>(b)); },
     0xD8262A58, framed(le32({0, 3, 7})), Output::Caller, 4,
     [](BYTE* b) { *reinterpret_cast<LPDWORD>(b) = 7; }},
    {"SetSpeed", [](BYTE*) { return Kovo_SetSpeed(5, 3, 0xDEADBEEF); }, 0xD8262A5C,
     framed(le32({0, 3, 0xDEADBEEF})), Output::None, 0},
    {"SetVariableAccTable", [](BYTE* b) { return IOCTL_SetVariableAccTable(Table(b)); }, 0xD82628D8,
     framed(sim::Bytes(198, 0x5A)), Output::None, 0, FillTable},
    {"GetVariableAccTable", [](BYTE* b) { return Vxd_GetVariableAccTable(Table(b)); }, 0xD82628DC,
     framed(sim::Bytes(198, 0x5A)), Output::Caller, 198, FillTable},
    {"SetVariableAccTableIndex", [](BYTE*) { return Kovo_SetVariableAccTableIndex(0x01020304); },
     0xD82628E0, framed(le32({0x01020304})), Output::None, 0},
    {"GetVariableAccTableIndex",
     [](BYTE* b) { return IOCTL_GetVariableAccTableIndex(reinterpret_cast<LPDWORD>(b)); },
     0xD82628E4,
     {},
     Output::Caller,
     4},
    {"SetSpRawAcc", [](BYTE* b) { return IOCTL_Set_SpRaw_Acc(b, 40); }, 0xD82628C0,
     framed(sim::Bytes(40, 0x3C)), Output::None, 0, FillRaw},
    {"SetSpRawAccAsLargeAsARequestCarries",
     [](BYTE* b) { return Vxd_Set_SpRaw_Acc(b, kMaxInputBlockSize); }, 0xD82628C0,
     framed(sim::Bytes(kMaxInputBlockSize, 0x3C)), Output::None, 0, FillRaw},
    {"SetSpRawAccEmpty",
     [](BYTE* b) { return Kovo_Set_SpRaw_Acc(b, 0); },
     0xD82628C0,
     {},
     Output::None,
     0,
     FillRaw},
    {"GetSpRawAcc",
     [](BYTE* b) { return IOCTL_Get_SpRaw_Acc(b, 64); },
     0xD8262A8C,
     {},
     Output::Caller,
     64},
    {"GetSpRawAccEmpty",
     [](BYTE* b) { return Vxd_Get_SpRaw_Acc(b, 0); },
     0xD8262A8C,
     {},
     Output::Caller,
     0},
};
TACTO_WIRE_TESTS(Speed, kSpeedCases);

using SpRawAccTest = LibraryTest;

// One request carries at most 2050 bytes of block: a larger one is refused like a bad argument,
// before the device is opened and without touching the last error.
TEST_F(SpRawAccTest, RefusesABlockLargerThanARequestCarries) {
    std::vector<BYTE> block(kMaxInputBlockSize + 1, 0x3C);
    // The first size is just past the limit and backed by real memory. The second is far larger
    // than the block, so it must be refused before any byte is read; adding the two bytes of
    // framing to it in 32 bits would wrap to 1 and pass a check made on the sum.
    for (DWORD size : {DWORD(kMaxInputBlockSize + 1), DWORD(0xFFFFFFFF)}) {
        // Set again for each size, so that each call is checked against a fresh value.
        SetLastError(1234);
        EXPECT_EQ(Kovo_Set_SpRaw_Acc(block.data(), size), TACTO_ERROR_INVALID_PARAMETER) << size;
        EXPECT_EQ(GetLastError(), 1234u);
    }
    // Checked after the loop, so one look covers both refused calls.
    EXPECT_EQ(Paths(machine.devices.opens()), std::vector<std::string>{});
}

}  // namespace
}  // namespace tacto_test

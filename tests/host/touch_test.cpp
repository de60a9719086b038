// Touch detection and pressure.
#include "fixture.h"
#include "wire.h"

namespace tacto_test {
namespace {

// Setters send their value framed and name a two-byte local reply, while getters send no input and
// have four bytes written to the caller's memory; ForceCompensation has neither input nor output.
// The other setters pass all 32 bits, but SetTouch leaves its first argument out of the bytes and
// cuts the second to 16 bits, so 0xFFFF0102 goes out as 02 01.
const WireCase kTouchCases[] = {
    {"SetTouchSensitivity", [](BYTE*) { return IOCTL_SetTouchSensitivity(0xFFFFFFFF); }, 0xD82625D8,
     framed(le32({0xFFFFFFFF})), Output::Local, 2},
    {"GetTouchSensitivity",
     [](BYTE* b) { return Vxd_GetTouchSensitivity(reinterpret_cast<LPDWORD>(b)); },
     0xD82625DC,
     {},
     Output::Caller,
     4},
    {"SetZThresholdMode", [](BYTE*) { return Kovo_SetZThresholdMode(0x01020304); }, 0xD8262630,
     framed(le32({0x01020304})), Output::Local, 2},
    {"GetZThresholdMode",
     [](BYTE* b) { return IOCTL_GetZThresholdMode(reinterpret_cast<LPDWORD>(b)); },
     0xD8262634,
     {},
     Output::Caller,
     4},
    {"SetPressSelect", [](BYTE*) { return Vxd_SetPressSelect(0x80000001); }, 0xD8262638,
     framed(le32({0x80000001})), Output::Local, 2},
    {"SetSpZThreshold", [](BYTE*) { return IOCTL_SetSpZThreshold(0x00C0FFEE); }, 0xD8262640,
     framed(le32({0x00C0FFEE})), Output::Local, 2},
    {"SetTouch", [](BYTE*) { return Kovo_SetTouch(6, 0xFFFF0102); }, 0xD8262440,
     framed({0x02, 0x01}), Output::Local, 2},
    {"EnabeTouchMode", [](BYTE*) { return Vxd_EnabeTouchMode(0x11223344); }, 0xD8262908,
     framed(le32({0x11223344})), Output::Local, 2},
    {"ForceCompensation",
     [](BYTE*) { return Kovo_ForceCompensation(); },
     0xD82628FC,
     {},
     Output::None,
     0},
};
// Row names become test names, so they must be unique and made of letters and digits.
TACTO_WIRE_TESTS(Touch, kTouchCases);

}  // namespace
}  // namespace tacto_test

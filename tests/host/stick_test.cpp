// Pointing stick settings.
#include "fixture.h"
#include "wire.h"

namespace tacto_test {
namespace {

// The value settings send all 32 bits of the value.
// clang-format off
const WireCase kStickCases[] = {
    {"EnableFB", [](BYTE*) { return IOCTL_EnableFB(0x80000001); }, 0xD82625B4,
     framed(le32({0x80000001})), Output::Local, 2},
    {"SetSPTapping", [](BYTE*) { return Vxd_SetSPTapping(0x00010001); }, 0xD82625BC,
     framed({0x01, 0x00, 0x01, 0x00}), Output::Local, 2},
    {"SetSPHwTapping", [](BYTE*) { return Kovo_SetSPHwTapping(0x12345678); }, 0xD82625C0,
     framed(le32({0x12345678})), Output::Local, 2},
    {"SetSPTapSettings", [](BYTE*) { return IOCTL_SetSPTapSettings(0xFFFF); }, 0xD82625C4,
     framed(le32({0xFFFF})), Output::Local, 2},
    {"SetSPFunction", [](BYTE*) { return IOCTL_SetSPFunction(0x1FF); }, 0xD82625C8,
     framed(le32({0x1FF})), Output::Local, 2},
    {"SetSPScroll", [](BYTE*) { return Vxd_SetSPScroll(0xFFFFFFFF); }, 0xD82625CC,
     framed(le32({0xFFFFFFFF})), Output::Local, 2},
    {"SPEnableFB", [](BYTE*) { return Kovo_SPEnableFB(0x20000); }, 0xD82628B8,
     framed(le32({0x20000})), Output::Local, 2},
    {"SetSPLeftRightButtonAreaRect",
     [](BYTE*) { return Vxd_SetSPLeftRightButtonAreaRect(1, 2, 3, 4, 5); }, 0xD8262B08,
     framed({0x01, 0, 0, 0, 0x02, 0, 0, 0, 0x03, 0, 0, 0, 0x04, 0, 0, 0, 0x05, 0, 0, 0}),
     Output::None, 0},
    {"GetSP_ButtonPresence",
     [](BYTE* b) { return IOCTL_GetSP_ButtonPresence(reinterpret_cast<LPDWORD>(b)); }, 0xD8262B0C,
     {}, Output::Caller, 4},
};
// clang-format on
TACTO_WIRE_TESTS(Stick, kStickCases);

}  // namespace
}  // namespace tacto_test

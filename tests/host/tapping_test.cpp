// Tapping.
#include "fixture.h"
#include "wire.h"

namespace tacto_test {
namespace {

// clang-format off
const WireCase kTappingCases[] = {
    // The byte-valued settings send the low byte only, then a zero byte.
    {"Tapping", [](BYTE*) { return IOCTL_Tapping(7, 0x1FF); }, 0xD826240C, framed({0xFF, 0x00}),
     Output::Local, 2},
    {"GetTapping", [](BYTE* b) { return Vxd_GetTapping(reinterpret_cast<LPDWORD>(b)); },
     0xD8262458, {}, Output::Caller, 4},
    {"SetTapSettings", [](BYTE*) { return Kovo_SetTapSettings(0, 0x1FF); }, 0xD8262410,
     framed({0xFF, 0x00}), Output::Local, 2},
    {"SetTapEventFlags", [](BYTE*) { return IOCTL_SetTapEventFlags(0x80000001); }, 0xD826244C,
     framed({0x01, 0x00, 0x00, 0x80}), Output::Local, 2},
    {"EnableHwTapping", [](BYTE*) { return Vxd_EnableHwTapping(3, 0xABCD01FF); }, 0xD8262590,
     framed({0xFF, 0x00}), Output::Local, 2},
    // Each offset loses its high 16 bits.
    {"SetCornerTapOffset", [](BYTE*) { return IOCTL_SetCornerTapOffset(1, 0xFFFF0123, 0x10456); },
     0xD8262450, framed({0x23, 0x01, 0x56, 0x04}), Output::Local, 2},
    {"GetCornerTapOffset",
     [](BYTE* b) { return Kovo_GetCornerTapOffset(reinterpret_cast<LPDWORD>(b)); }, 0xD8262454,
     framed({0x00, 0x00}), Output::Caller, 4},
    // The corner settings name no output.
    {"SetCornerDTap", [](BYTE*) { return IOCTL_SetCornerDTap(0x12345678); }, 0xD8262ADC,
     framed(le32({0x12345678})), Output::None, 0},
    {"SetCornerDTap_UR", [](BYTE*) { return Vxd_SetCornerDTap_UR(0xFFFFFFFE); }, 0xD8262AE0,
     framed(le32({0xFFFFFFFE})), Output::None, 0},
    {"SetCornerDTapTime", [](BYTE*) { return Kovo_SetCornerDTapTime(250); }, 0xD8262AC0,
     framed(le32({250})), Output::None, 0},
};
// clang-format on
TACTO_WIRE_TESTS(Tapping, kTappingCases);

}  // namespace
}  // namespace tacto_test

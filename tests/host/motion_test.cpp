// Motion modes and tracking.
#include "fixture.h"
#include "wire.h"

namespace tacto_test {
namespace {

TactoGlideExtendSettings* Glide(BYTE* b) { return reinterpret_cast<TactoGlideExtendSettings*>(b); }
// The SetGlideExtendSetting row expects 32 bytes of 0x6B, so the value here and the one in that
// row must change together.
void FillGlide(BYTE* b) { memset(b, 0x6B, TACTO_GLIDE_EXTEND_SETTINGS_SIZE); }

// Values are expected low byte first: SetDisplayMode turns 0x0102 and 0x0304 into 02 01 04 03. Its
// second row adds 0xAAAA and 0xBBBB as upper halves and expects the same four bytes, so a field
// widened to 32 bits fails there. The first argument of SetDisplayMode, SetAbsolute and
// SetDisableTracking is absent from the expected input. The getters expect no input and an output
// in the caller's own buffer, 4 bytes for a word and 32 for the glide block.
const WireCase kMotionCases[] = {
    {"EnableMovement", [](BYTE*) { return IOCTL_EnableMovement(0x01020304); }, 0xD8262460,
     framed(le32({0x01020304})), Output::Local, 2},
    {"SetDisplayMode", [](BYTE*) { return Kovo_SetDisplayMode(1, 0x0102, 0x0304); }, 0xD8262470,
     framed({0x02, 0x01, 0x04, 0x03}), Output::Local, 2},
    {"SetDisplayModeSendsTheLow16Bits",
     [](BYTE*) { return IOCTL_SetDisplayMode(0, 0xAAAA0102, 0xBBBB0304); }, 0xD8262470,
     framed({0x02, 0x01, 0x04, 0x03}), Output::Local, 2},
    {"SetAbsolute", [](BYTE*) { return Vxd_SetAbsolute(2, 0x101); }, 0xD82625A0,
     framed({0x01, 0x00}), Output::Local, 2},
    {"EnableInertialMovement", [](BYTE*) { return Kovo_EnableInertialMovement(0x80000000); },
     0xD8262664, framed(le32({0x80000000})), Output::Local, 2},
    {"SetDisableTracking", [](BYTE*) { return IOCTL_SetDisableTracking(3, 0x55667788); },
     0xD8262A74, framed(le32({0x55667788})), Output::Local, 2},
    {"GetDisableTracking",
     [](BYTE* b) { return Vxd_GetDisableTracking(4, reinterpret_cast<LPDWORD>(b)); },
     0xD8262A78,
     {},
     Output::Caller,
     4},
    {"SetMuShortening", [](BYTE*) { return IOCTL_SetMuShortening(0x0000BEEF); }, 0xD8262A7C,
     framed(le32({0x0000BEEF})), Output::Local, 2},
    {"GetMuShortening",
     [](BYTE* b) { return Kovo_GetMuShortening(reinterpret_cast<LPDWORD>(b)); },
     0xD8262A80,
     {},
     Output::Caller,
     4},
    {"SetGlideExtendSetting", [](BYTE* b) { return IOCTL_SetGlideExtendSetting(Glide(b)); },
     0xD8262674, framed(sim::Bytes(32, 0x6B)), Output::None, 0, FillGlide},
    {"GetGlideExtendSetting",
     [](BYTE* b) { return Vxd_GetGlideExtendSetting(Glide(b)); },
     0xD8262678,
     {},
     Output::Caller,
     32,
     FillGlide},
};
TACTO_WIRE_TESTS(Motion, kMotionCases);

}  // namespace
}  // namespace tacto_test

// Scrolling and wheel, end to end.
#include "rows.h"

namespace tacto_wine {
namespace {

// The values carry bits above the low 16 to show which settings are cut: 0x10234 goes out as the
// bytes 34 02, while EnableTrackingOnScrollArea sends 0x10001 whole and its first argument, 6,
// appears nowhere in the input. SetScrollThreshold takes a pointer, so its row first puts F0 to F3
// in the caller's memory and expects those same four bytes in the request.
const E2eCase kScrollingCases[] = {
    // The wheel and pad scrolling values lose their high 16 bits.
    {"SetWheelMode", [](BYTE*) { return TACTO_DLL_EXPORT(IOCTL_SetWheelMode)(0x10234); },
     0xD82625A8, framed({0x34, 0x02}), 2, kNoReply},
    {"EnableWheel", [](BYTE*) { return TACTO_DLL_EXPORT(Vxd_EnableWheel)(0xFFFF0234); }, 0xD82625AC,
     framed({0x34, 0x02}), 2, kNoReply},
    {"EnablePadScrollHV", [](BYTE*) { return TACTO_DLL_EXPORT(Kovo_EnablePadScrollHV)(0x234); },
     0xD8262670, framed({0x34, 0x02}), 2, kNoReply},
    {"SetScrollThreshold", [](BYTE* b) { return TACTO_DLL_EXPORT(IOCTL_SetScrollThreshold)(b); },
     0xD82628D4, framed({0xF0, 0xF1, 0xF2, 0xF3}), 2, kNoReply,
     HoldingBytes({0xF0, 0xF1, 0xF2, 0xF3})},
    {"EnableTrackingOnScrollArea",
     [](BYTE*) { return TACTO_DLL_EXPORT(Kovo_EnableTrackingOnScrollArea)(6, 0x10001); },
     0xD826267C, framed(le32({0x10001})), 0, kNoReply},
    {"SetScrollPadSensitivity",
     [](BYTE*) { return TACTO_DLL_EXPORT(IOCTL_SetScrollPadSensitivity)(0xDEADBEEF); }, 0xD8262AA8,
     framed(le32({0xDEADBEEF})), 2, kNoReply},
};
TACTO_E2E_TESTS(Scrolling, kScrollingCases);

}  // namespace
}  // namespace tacto_wine

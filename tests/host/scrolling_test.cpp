// Scrolling and wheel.
#include <memory>

#include "fixture.h"
#include "wire.h"

namespace tacto_test {
namespace {

const WireCase kScrollingCases[] = {
    // The wheel and pad scrolling values lose their high 16 bits.
    {"SetWheelMode", [](BYTE*) { return IOCTL_SetWheelMode(0x10234); }, 0xD82625A8,
     framed({0x34, 0x02}), Output::Local, 2},
    {"EnableWheel", [](BYTE*) { return Vxd_EnableWheel(0xFFFF0234); }, 0xD82625AC,
     framed({0x34, 0x02}), Output::Local, 2},
    {"EnablePadScrollHV", [](BYTE*) { return Kovo_EnablePadScrollHV(0x234); }, 0xD8262670,
     framed({0x34, 0x02}), Output::Local, 2},
    {"SetScrollThreshold", [](BYTE* b) { return IOCTL_SetScrollThreshold(b); }, 0xD82628D4,
     framed({1, 2, 3, 4}), Output::Local, 2,
     [](BYTE* b) {
         for (int i = 0; i < 4; ++i) b[i] = BYTE(i + 1);
     }},
    Refused("SetScrollThresholdNull", [](BYTE*) { return Vxd_SetScrollThreshold(nullptr); }),
    {"EnableTrackingOnScrollArea",
     [](BYTE*) { return Kovo_EnableTrackingOnScrollArea(6, 0x10001); }, 0xD826267C,
     framed(le32({0x10001})), Output::None, 0},
    {"SetScrollPadSensitivity", [](BYTE*) { return IOCTL_SetScrollPadSensitivity(0xDEADBEEF); },
     0xD8262AA8, framed(le32({0xDEADBEEF})), Output::Local, 2},
};
TACTO_WIRE_TESTS(Scrolling, kScrollingCases);

// The four bytes may be all the caller has, at any alignment (the sanitizer build catches a
// longer read).
using ScrollThresholdTest = LibraryTest;

TEST_F(ScrollThresholdTest, ReadsOnlyFourBytes) {
    auto memory = std::make_unique<BYTE[]>(5);
    BYTE* thresholds = memory.get() + 1;
    for (int i = 0; i < 4; ++i) thresholds[i] = BYTE(0xF0 + i);
    EXPECT_EQ(IOCTL_SetScrollThreshold(thresholds), TACTO_STATUS_SUCCESS);
    EXPECT_EQ(only_request().input, framed({0xF0, 0xF1, 0xF2, 0xF3}));
}

}  // namespace
}  // namespace tacto_test

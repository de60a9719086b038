// Buttons, button areas and LEDs.
#include <memory>

#include "fixture.h"
#include "wire.h"

namespace tacto_test {
namespace {

// A caller's button-function block with bytes 1, 2, ... 132; the wire buffer holds 0xCC after it.
void FillButtonFunction(BYTE* b) {
    // The values run from 1 to 132 (0x84), so none wraps in a byte and none is 0: a block byte
    // that is shifted or lost shows against the zeros around it.
    for (DWORD i = 0; i < TACTO_BUTTON_FUNCTION_SIZE; ++i) b[i] = BYTE(i + 1);
}

// The one input wanted from all three Ex setters: 2 bytes of channel word, 4 zeros, the 132 block
// bytes and 128 zeros, 266 in all. Block byte 1 thus sits at offset 6 and byte 132 at offset 137.
// The PZ case passes 4 as its first argument and still expects these bytes, so that argument must
// not show up in the request.
sim::Bytes ButtonFunctionEx() {
    sim::Bytes function(TACTO_BUTTON_FUNCTION_SIZE);
    FillButtonFunction(function.data());
    return framed(zeros(4) + function + zeros(128));
}

// A view of the same memory, not a copy: the bytes must be filled in before the call that reads
// them.
const TactoButtonFunctionBlock* AsButtonFunction(BYTE* b) {
    return reinterpret_cast<const TactoButtonFunctionBlock*>(b);
}

// clang-format off
const WireCase kButtonCases[] = {
    // The 16-bit values lose their high bits, the byte values all but the low byte.
    {"SetMbutton", [](BYTE*) { return IOCTL_SetMbutton(1, 0x30201); }, 0xD8262434,
     framed({0x01, 0x02}), Output::Local, 2},
    {"SwapButtons", [](BYTE*) { return Vxd_SwapButtons(0, 0x101); }, 0xD8262438,
     framed({0x01, 0x00}), Output::Local, 2},
    {"SetButtonFunction", [](BYTE*) { return Kovo_SetButtonFunction(2, 0x87654321); }, 0xD8262444,
     framed(le32({0x87654321})), Output::Local, 2},
    {"RightBtnEmulation", [](BYTE*) { return IOCTL_RightBtnEmulation(0, 0x1FF); }, 0xD8262448,
     framed({0xFF, 0x00, 0x00, 0x00}), Output::Local, 2},
    {"SetPZButtonFunctionEx",
     [](BYTE* b) { return IOCTL_SetPZButtonFunctionEx(4, AsButtonFunction(b)); }, 0xD8262A60,
     ButtonFunctionEx(), Output::None, 0, FillButtonFunction},
    {"SetSPButtonFunctionEx",
     [](BYTE* b) { return Vxd_SetSPButtonFunctionEx(0, AsButtonFunction(b)); }, 0xD8262A64,
     ButtonFunctionEx(), Output::None, 0, FillButtonFunction},
    {"SetMiceButtonFunctionEx",
     [](BYTE* b) { return Kovo_SetMiceButtonFunctionEx(0, AsButtonFunction(b)); }, 0xD8262A68,
     ButtonFunctionEx(), Output::None, 0, FillButtonFunction},
    Refused("SetPZButtonFunctionExNullBlock",
            [](BYTE*) { return Kovo_SetPZButtonFunctionEx(0, nullptr); }),
    Refused("SetSPButtonFunctionExNullBlock",
            [](BYTE*) { return IOCTL_SetSPButtonFunctionEx(0, nullptr); }),
    Refused("SetMiceButtonFunctionExNullBlock",
            [](BYTE*) { return Vxd_SetMiceButtonFunctionEx(0, nullptr); }),
    {"SetButtonLED", [](BYTE*) { return IOCTL_SetButtonLED(0, 0x10001); }, 0xD8262A84,
     framed(le32({0x10001})), Output::None, 0},
    {"GetButtonLED",
     [](BYTE* b) { return Vxd_GetButtonLED(5, reinterpret_cast<LPDWORD>(b)); }, 0xD8262A88, {},
     Output::Caller, 4},
    {"SetEcoLed", [](BYTE*) { return Kovo_SetEcoLed(0xFFFFFFFF); }, 0xD8262AE4,
     framed(le32({0xFFFFFFFF})), Output::None, 0},
    {"DisableButtonClick", [](BYTE*) { return IOCTL_DisableButtonClick(0x100); }, 0xD8262AE8,
     framed(le32({0x100})), Output::Local, 2},
    {"SwapButtonArea", [](BYTE*) { return Vxd_SwapButtonArea(0, 0xFFFF0234); }, 0xD8262AEC,
     framed({0x34, 0x02}), Output::None, 0},
    {"SetButtonZoneFilter", [](BYTE*) { return Kovo_SetButtonZoneFilter(0x80000000); },
     0xD8262AF0, framed(le32({0x80000000})), Output::Local, 2},
};
// clang-format on
TACTO_WIRE_TESTS(Buttons, kButtonCases);

// The caller's block may end right after its 132 bytes: nothing beyond them is read (the
// sanitizer build catches a longer read).
using ButtonFunctionExTest = LibraryTest;

TEST_F(ButtonFunctionExTest, ReadsOnlyTheCallersBlock) {
    using SetButtonFunctionEx = DWORD WINAPI(DWORD, const TactoButtonFunctionBlock*);
    // One function type for the three exports, calling convention included, so that a single loop
    // can call them through a pointer.
    for (SetButtonFunctionEx* set : {IOCTL_SetPZButtonFunctionEx, IOCTL_SetSPButtonFunctionEx,
                                     IOCTL_SetMiceButtonFunctionEx}) {
        // A heap block of its own for each call, with nothing of the test's behind it, lets the
        // sanitizer see a read past the end. It is freed at the end of each pass, before the
        // requests are compared.
        auto block = std::make_unique<TactoButtonFunctionBlock>();
        FillButtonFunction(block->Data);
        EXPECT_EQ(set(0, block.get()), TACTO_STATUS_SUCCESS);
    }
    auto requests = device.requests();
    // Stops the test on a wrong count: with no requests recorded, the loop below would compare
    // nothing and pass.
    ASSERT_EQ(requests.size(), 3u);
    // Compares the bytes only; which control code each setter sends is checked by the table's
    // cases.
    for (const auto& request : requests) EXPECT_EQ(request.input, ButtonFunctionEx());
}

}  // namespace
}  // namespace tacto_test

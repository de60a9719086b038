// Buttons, tapping, scrolling, pad regions and the pointing stick in the shipped DLL, with no
// driver: every operation reaches the channel and reports the failed open; the refusals make
// no request and leave the caller's last error alone.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "dll.h"

namespace tacto_wine {
namespace {

// Differs from 0 and from ERROR_FILE_NOT_FOUND (2), so the last error shows whether a call left it
// alone or went as far as the open.
constexpr DWORD kCallersError = 1234;
constexpr size_t kMemorySize = 512;  // caller memory for every pointer an operation takes

// An operation with its arguments already chosen, and the name that failure messages print. The
// memory is passed in at call time, so the tables can be constant while each test decides which
// buffer, or null, the pointers refer to.
struct Call {
    const char* name;
    std::function<DWORD(BYTE* memory)> call;
};

LPDWORD Words(BYTE* b) { return reinterpret_cast<LPDWORD>(b); }
const TactoButtonFunctionBlock* ButtonFunction(BYTE* b) {
    return reinterpret_cast<const TactoButtonFunctionBlock*>(b);
}

// The arguments are pasted into the lambda body, so the b written in a table row is the lambda's
// own parameter. The cast to void keeps rows that use no pointer free of an unused-parameter
// warning.
#define TACTO_CALL(name, ...)                                               \
    {                                                                       \
#name, [](BYTE* b) { (void)b; return TACTO_DLL_EXPORT(name)(__VA_ARGS__); } \
    }

// The arguments here must get past the library's own checks. A row refused early would keep the
// caller's 1234 and fail the test below, which expects the open's error. Pointers must stay within
// kMemorySize: the widest spread, GetEdgeFilter's six DWORDs, takes 24 of the 512 bytes.
const Call kOperations[] = {
    TACTO_CALL(IOCTL_Tapping, 0, 1),
    TACTO_CALL(Vxd_GetTapping, Words(b)),
    TACTO_CALL(Kovo_SetTapSettings, 0, 1),
    TACTO_CALL(IOCTL_SetTapEventFlags, 1),
    TACTO_CALL(IOCTL_EnableHwTapping, 0, 1),
    TACTO_CALL(Vxd_SetCornerTapOffset, 0, 1, 2),
    TACTO_CALL(Kovo_GetCornerTapOffset, Words(b)),
    TACTO_CALL(IOCTL_SetCornerDTap, 1),
    TACTO_CALL(IOCTL_SetCornerDTap_UR, 1),
    TACTO_CALL(IOCTL_SetCornerDTapTime, 1),
    TACTO_CALL(IOCTL_SetMbutton, 0, 1),
    TACTO_CALL(Vxd_SwapButtons, 0, 1),
    TACTO_CALL(Kovo_SetButtonFunction, 0, 1),
    TACTO_CALL(IOCTL_RightBtnEmulation, 0, 1),
    TACTO_CALL(IOCTL_SetPZButtonFunctionEx, 0, ButtonFunction(b)),
    TACTO_CALL(Vxd_SetSPButtonFunctionEx, 0, ButtonFunction(b)),
    TACTO_CALL(Kovo_SetMiceButtonFunctionEx, 0, ButtonFunction(b)),
    TACTO_CALL(IOCTL_SetButtonLED, 0, 1),
    TACTO_CALL(IOCTL_GetButtonLED, 0, Words(b)),
    TACTO_CALL(IOCTL_SetEcoLed, 1),
    TACTO_CALL(IOCTL_DisableButtonClick, 1),
    TACTO_CALL(IOCTL_SwapButtonArea, 0, 1),
    TACTO_CALL(IOCTL_SetButtonZoneFilter, 1),
    TACTO_CALL(IOCTL_SetWheelMode, 1),
    TACTO_CALL(Vxd_EnableWheel, 1),
    TACTO_CALL(Kovo_EnablePadScrollHV, 1),
    TACTO_CALL(IOCTL_SetScrollThreshold, b),
    TACTO_CALL(IOCTL_EnableTrackingOnScrollArea, 0, 1),
    TACTO_CALL(IOCTL_SetScrollPadSensitivity, 1),
    TACTO_CALL(IOCTL_GetArea, 0, b, 16),
    TACTO_CALL(Vxd_SetAreaSwitchRect, 1, 2, 3, 4),
    TACTO_CALL(Kovo_GetAreaSwitchRect, Words(b)),
    TACTO_CALL(IOCTL_EnableAreaSwitch, 1),
    TACTO_CALL(IOCTL_SetPzCornerRect, 0, 1, 2, Words(b), 3),
    TACTO_CALL(IOCTL_GetPzWebAssistRect, 0, b, 16),
    TACTO_CALL(IOCTL_SetPzWebAssistRect, 0, Words(b), 1),
    TACTO_CALL(IOCTL_GetPzScrollRect, 0, b, 28),
    TACTO_CALL(IOCTL_SetPzScrollRect, 0, Words(b), 1),
    TACTO_CALL(IOCTL_SetEdgeFilter, 1, 2, 3, 4, 5, 6),
    TACTO_CALL(IOCTL_GetEdgeFilter, Words(b), Words(b) + 1, Words(b) + 2, Words(b) + 3,
               Words(b) + 4, Words(b) + 5),
    TACTO_CALL(IOCTL_SetEdgeActionSettings, Words(b)),
    TACTO_CALL(IOCTL_EnableFB, 1),
    TACTO_CALL(Vxd_SetSPTapping, 1),
    TACTO_CALL(Kovo_SetSPHwTapping, 1),
    TACTO_CALL(IOCTL_SetSPTapSettings, 1),
    TACTO_CALL(IOCTL_SetSPFunction, 1),
    TACTO_CALL(IOCTL_SetSPScroll, 1),
    TACTO_CALL(IOCTL_SPEnableFB, 1),
    TACTO_CALL(Vxd_SetSPLeftRightButtonAreaRect, 1, 2, 3, 4, 5),
    TACTO_CALL(Vxd_GetSP_ButtonPresence, Words(b)),
};

TEST(Input, EveryOperationFailsWithTheOpensErrorAndLeavesCallerMemory) {
    for (const Call& c : kOperations) {
        // A fresh buffer for each row, so a stray write is blamed on the operation that made it.
        std::vector<BYTE> memory(kMemorySize, 0xCC);
        // Set again on each pass, because the previous row has left 2 behind and a call that never
        // tried the open would otherwise seem to have done so.
        SetLastError(kCallersError);
        EXPECT_EQ(c.call(memory.data()), TACTO_STATUS_FAILURE) << c.name;
        EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND)) << c.name;
        // Compares the whole buffer, so a write beyond the size the operation was given is noticed
        // too, as long as it falls within the 512 bytes.
        EXPECT_EQ(memory, std::vector<BYTE>(kMemorySize, 0xCC)) << c.name;
    }
}

// Without a driver a request would fail with the open's error: 87 with the caller's error in
// place shows that none was made.
const Call kNullPointers[] = {
    TACTO_CALL(IOCTL_SetPZButtonFunctionEx, 0, nullptr),
    TACTO_CALL(Vxd_SetSPButtonFunctionEx, 0, nullptr),
    TACTO_CALL(Kovo_SetMiceButtonFunctionEx, 0, nullptr),
    TACTO_CALL(IOCTL_SetScrollThreshold, nullptr),
    TACTO_CALL(Vxd_SetPzCornerRect, 0, 1, 2, nullptr, 3),
    TACTO_CALL(Kovo_GetPzWebAssistRect, 0, nullptr, 16),
    TACTO_CALL(IOCTL_SetPzWebAssistRect, 0, nullptr, 1),
    TACTO_CALL(Vxd_GetPzScrollRect, 0, nullptr, 28),
    TACTO_CALL(Kovo_SetPzScrollRect, 0, nullptr, 1),
    TACTO_CALL(IOCTL_SetEdgeActionSettings, nullptr),
};

TEST(Input, NullPointersAreRefusedWithoutARequest) {
    for (const Call& c : kNullPointers) {
        SetLastError(kCallersError);
        // The null passed here is not what is being tested: these rows ignore b and write nullptr
        // in the argument list themselves.
        EXPECT_EQ(c.call(nullptr), TACTO_ERROR_INVALID_PARAMETER) << c.name;
        EXPECT_EQ(GetLastError(), kCallersError) << c.name;
    }
}

// Kept apart from kNullPointers because this refusal returns TACTO_STATUS_FAILURE, the same result
// as a failed open. Only the untouched last error tells the two apart.
TEST(Input, GetEdgeFilterRefusesANullPointerAndLeavesTheValues) {
    for (int missing = 0; missing < int(TACTO_EDGE_FILTER_VALUES); ++missing) {
        DWORD values[TACTO_EDGE_FILTER_VALUES] = {11, 12, 13, 14, 15, 16};
        LPDWORD pointers[TACTO_EDGE_FILTER_VALUES];
        for (int i = 0; i < int(TACTO_EDGE_FILTER_VALUES); ++i) {
            // One pointer is null on each pass and the other five are valid: with missing at 2,
            // the third argument is null and the rest point at 11, 12, 14, 15 and 16.
            pointers[i] = i == missing ? nullptr : &values[i];
        }
        SetLastError(kCallersError);
        EXPECT_EQ(TACTO_DLL_EXPORT(Kovo_GetEdgeFilter)(pointers[0], pointers[1], pointers[2],
                                                       pointers[3], pointers[4], pointers[5]),
                  TACTO_STATUS_FAILURE)
            << missing;
        EXPECT_EQ(GetLastError(), kCallersError) << missing;
        // Shows that the refusal comes before any value is stored. If pointers were checked one at
        // a time while writing, a null in the last place would leave the first five values
        // changed.
        EXPECT_EQ(std::vector<DWORD>(values, values + 6),
                  (std::vector<DWORD>{11, 12, 13, 14, 15, 16}))
            << missing;
    }
}

}  // namespace
}  // namespace tacto_wine

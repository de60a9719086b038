// Results in words (tacto/results.h): what a program shows for what the library really returns
// in each kind of failure, with the last error taken right after the call.
#include <functional>

#include "fixture.h"

namespace tacto_test {
namespace {

class ResultTextTest : public LibraryTest {};

TEST_F(ResultTextTest, NamesWhatTheLibraryReturns) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::function<DWORD()> call;
        const char* expected;
    };
    DWORD value = 0;
    const auto set = [] { return Kovo_SetSensitivity(0, 5); };
    const Case cases[] = {
        {"success", [] {}, set, "done"},
        {"refused by the library", [] {}, [] { return Kovo_GetDevCaps(nullptr); },
         "refused: invalid parameter"},
        {"refused by the driver", [&] { device.fail(ERROR_INVALID_PARAMETER); }, set,
         "refused: invalid parameter"},
        {"still busy after every retry", [&] { device.fail(ERROR_BUS_RESET, 25); },
         [&] { return IOCTL_GetDeviceType(0, &value, sizeof value); }, "the driver is busy"},
        {"busy without retries", [&] { device.fail(ERROR_BUS_RESET); }, set, "the driver is busy"},
        {"the open refused", [&] { device.refuse_open(ERROR_ACCESS_DENIED); }, set,
         "access to the driver is denied"},
        {"no driver",
         [&] {
             device.refuse_open(ERROR_SUCCESS);
             machine.devices.unplug(kPdfiltr);
         },
         set, "the driver is not loaded"},
    };
    for (const Case& c : cases) {
        c.arrange();
        SetLastError(ERROR_SUCCESS);
        const DWORD status = c.call();
        EXPECT_STREQ(TactoStatusText(status, GetLastError()), c.expected) << c.name;
    }
}

// Every error that the driver's statuses turn into, and the allocation's error that
// FindStrPhysMemory returns as its result, has words of its own.
TEST_F(ResultTextTest, NamesEveryErrorTheDriverGives) {
    const char* unexpected = TactoLastErrorText(12345);
    for (DWORD error : {1u, 2u, 8u, 87u, 998u, 1111u}) {
        EXPECT_STRNE(TactoLastErrorText(error), unexpected) << error;
        EXPECT_STREQ(TactoStatusText(TACTO_STATUS_FAILURE, error), TactoLastErrorText(error));
    }
    EXPECT_STREQ(TactoStatusText(ERROR_NOT_ENOUGH_MEMORY, ERROR_SUCCESS), "not enough memory");
}

}  // namespace
}  // namespace tacto_test

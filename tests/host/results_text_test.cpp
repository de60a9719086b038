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

// The words of every error, exactly: those that the driver's statuses turn into, the open's and
// the allocation's that FindStrPhysMemory returns as its result, and any other.
struct ErrorText {
    DWORD error;
    const char* text;
};

// clang-format off
const ErrorText kErrorTexts[] = {
    {0, "no error"},
    {1, "the driver does not know the request"},
    {2, "the driver is not loaded"},
    {3, "the driver is not loaded"},
    {5, "access to the driver is denied"},
    {8, "not enough memory"},
    {14, "not enough memory"},
    {31, "the device does not work"},
    {32, "the driver is held by another program"},
    {50, "the driver does not support the request"},
    {87, "refused: invalid parameter"},
    {122, "the reply does not fit the buffer"},
    {234, "the reply does not fit the buffer"},
    {998, "the driver cannot read the caller's memory"},
    {1111, "the driver is busy"},
    {1167, "the device is not connected"},
    // Errors that none of the library's steps leaves.
    {4, "unexpected Windows error"},
    {6, "unexpected Windows error"},
    {1110, "unexpected Windows error"},
    {12345, "unexpected Windows error"},
    {0xFFFFFFFF, "unexpected Windows error"},
};
// clang-format on

TEST(ResultText, SaysEveryErrorInItsWords) {
    for (const ErrorText& e : kErrorTexts) {
        EXPECT_STREQ(TactoLastErrorText(e.error), e.text)
            << "TactoLastErrorText(" << e.error << ")";
        EXPECT_STREQ(TactoStatusText(TACTO_STATUS_FAILURE, e.error), e.text)
            << "TactoStatusText(TACTO_STATUS_FAILURE, " << e.error << ")";
    }
}

TEST(ResultText, SaysEveryStatusResultInItsWords) {
    struct Case {
        DWORD status;
        DWORD last_error;
        const char* text;
    };
    const Case cases[] = {
        {TACTO_STATUS_SUCCESS, 0, "done"},
        // Whatever the last error: the status says it all.
        {TACTO_STATUS_SUCCESS, 1111, "done"},
        {TACTO_ERROR_INVALID_PARAMETER, 0, "refused: invalid parameter"},
        {TACTO_ERROR_INVALID_PARAMETER, 2, "refused: invalid parameter"},
        {TACTO_STATUS_FAILURE, 2, "the driver is not loaded"},
        // A Windows error returned as the result itself, whatever the last error.
        {ERROR_NOT_ENOUGH_MEMORY, 0, "not enough memory"},
        {ERROR_NOACCESS, 2, "the driver cannot read the caller's memory"},
        {12345, 0, "unexpected Windows error"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(TactoStatusText(c.status, c.last_error), c.text)
            << "TactoStatusText(" << c.status << ", " << c.last_error << ")";
    }
}

}  // namespace
}  // namespace tacto_test

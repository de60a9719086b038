// Lifecycle and raw access operations in the shipped DLL, with no driver loaded: the refusals
// and warning boxes of the two checked blocks, and every request failing at the open.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "box_watcher.h"
#include "dll.h"

namespace tacto_wine {
namespace {

// One row of the request table. The label only names the row in failure messages; the call binds
// its arguments inside a lambda, so that exports with different signatures can run through one
// loop.
struct Call {
    const char* name;
    std::function<DWORD()> call;
};

// At namespace scope, so the lambdas below use it without a capture and still convert to the same
// function type.
DWORD reply[64];
// No field is set before the call, yet the row expects a failure at the open and not a refusal of
// the block.
TactoCommandSetBlock commandSet;

// A row belongs here only if its arguments get as far as opening the device. Arguments that the
// DLL refuses earlier would return another status and leave the last error at 0.
const Call kCalls[] = {
    {"Init_Device", [] { return TACTO_DLL_EXPORT(Vxd_Init_Device)(); }},
    {"ReInitDevice", [] { return TACTO_DLL_EXPORT(Kovo_ReInitDevice)(1); }},
    {"ReInitialize", [] { return TACTO_DLL_EXPORT(IOCTL_ReInitialize)(0); }},
    {"RefreshSettings", [] { return TACTO_DLL_EXPORT(Vxd_RefreshSettings)(7); }},
    {"SelectDevice", [] { return TACTO_DLL_EXPORT(Kovo_SelectDevice)(1); }},
    {"NotifyPnPIDNumber", [] { return TACTO_DLL_EXPORT(IOCTL_NotifyPnPIDNumber)(0, 2); }},
    {"ChangePacketFormat", [] { return TACTO_DLL_EXPORT(Kovo_ChangePacketFormat)(1, 2); }},
    {"SetDeviceToXYZZMode", [] { return TACTO_DLL_EXPORT(Vxd_SetDeviceToXYZZMode)(1); }},
    {"SetPowerStatus", [] { return TACTO_DLL_EXPORT(Kovo_SetPowerStatus)(1); }},
    {"GetPort", [] { return TACTO_DLL_EXPORT(Vxd_GetPort)(0, 0x60, reply); }},
    {"SetPort", [] { return TACTO_DLL_EXPORT(IOCTL_SetPort)(0, 0x64, 0xAB); }},
    {"RequestGPIOPort", [] { return TACTO_DLL_EXPORT(Vxd_RequestGPIOPort)(0, 1, 2, 3); }},
    {"SendCommandSet", [] { return TACTO_DLL_EXPORT(Kovo_SendCommandSet)(&commandSet); }},
    {"ReadPhysMemory", [] { return TACTO_DLL_EXPORT(Vxd_ReadPhysMemory)(0x100, reply, 16); }},
    {"FindStrPhysMemory",
     [] { return TACTO_DLL_EXPORT(IOCTL_FindStrPhysMemory)(0x1000, 0x2000, "abc", reply); }},
    {"GetAbsData", [] { return TACTO_DLL_EXPORT(Kovo_GetAbsData)(reply, sizeof reply); }},
    {"GetInitLog", [] { return TACTO_DLL_EXPORT(Kovo_GetInitLog)(reply, sizeof reply); }},
};

TEST(Device, EveryRequestFailsAtTheOpenWithoutADriver) {
    for (const Call& c : kCalls) {
        // Cleared for each row, or the error left by the row before would satisfy the check even
        // if this call set none.
        SetLastError(0);
        EXPECT_EQ(c.call(), TACTO_STATUS_FAILURE) << c.name;
        EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND)) << c.name;
    }
}

TEST(Device, SendCommandSetI2CRefusesItsBlock) {
    BoxWatcher boxes;
    TactoI2CCommandSetBlock block{};
    // A marker that no refusal may change: a bad block is reported by the return value alone.
    SetLastError(1234);
    EXPECT_EQ(TACTO_DLL_EXPORT(Vxd_SendCommandSet_I2C)(nullptr), TACTO_ERROR_INVALID_PARAMETER);
    block.Size = 1095;
    EXPECT_EQ(TACTO_DLL_EXPORT(IOCTL_SendCommandSet_I2C)(&block), TACTO_ERROR_INVALID_PARAMETER);
    // Read before the box texts are collected, because other Windows calls may overwrite the
    // thread's last error.
    EXPECT_EQ(GetLastError(), 1234u);
    // One box in all for the two refusals, the null block and the wrong size.
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"KOVO driver has found IOCTL-error : 500"});

    // With the expected size the same block passes the check, so the call now fails at the open
    // and does set the last error.
    block.Size = TACTO_I2C_COMMAND_SET_SIZE;
    EXPECT_EQ(TACTO_DLL_EXPORT(Kovo_SendCommandSet_I2C)(&block), TACTO_STATUS_FAILURE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
}

TEST(Device, DiagnosticsRefusesItsBlockAndShowsNoBoxForAMissingDriver) {
    BoxWatcher boxes;
    auto block = std::make_unique<TactoDiagnosticsBlock>();
    SetLastError(1234);
    EXPECT_EQ(TACTO_DLL_EXPORT(Kovo_Diagnostics)(nullptr), TACTO_ERROR_INVALID_PARAMETER);
    // Only the low 16 bits of the right size. The full size needs more than 16 bits, so a check
    // that compared just the low word would accept this block.
    block->Size = TACTO_DIAGNOSTICS_SIZE & 0xFFFF;
    EXPECT_EQ(TACTO_DLL_EXPORT(IOCTL_Diagnostics)(block.get()), TACTO_ERROR_INVALID_PARAMETER);
    EXPECT_EQ(GetLastError(), 1234u);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"KOVO driver has found IOCTL-error : 436"});

    block->Size = TACTO_DIAGNOSTICS_SIZE;
    EXPECT_EQ(TACTO_DLL_EXPORT(IOCTL_Diagnostics)(block.get()), TACTO_STATUS_FAILURE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    // The watcher's list is cumulative: the 1 is the box of the refusal above, and the failed open
    // added none.
    EXPECT_EQ(boxes.texts().size(), 1u) << "no box when the driver is missing";
}

TEST(Device, FindStrPhysMemoryRefusesATextTooLongForTheChannel) {
    // One character over the limit, the shortest text that must be refused.
    const std::string text(TACTO_FIND_TEXT_MAX_LENGTH + 1, 'x');
    // A fill value that shows whether the refused call wrote to its output.
    DWORD found = 0xCCCCCCCC;
    SetLastError(1234);
    EXPECT_EQ(TACTO_DLL_EXPORT(Vxd_FindStrPhysMemory)(1, 2, text.c_str(), &found),
              TACTO_ERROR_INVALID_PARAMETER);
    EXPECT_EQ(GetLastError(), 1234u);
    EXPECT_EQ(found, 0xCCCCCCCCu);
}

}  // namespace
}  // namespace tacto_wine

// Setting registry access, end to end: the settings under the mouse class key go to the driver
// with the address of their UTF-16 value name, which the driver reads from the caller's memory
// while it serves the request, and keeps the values by that name.
#include <functional>
#include <string>

#include "rows.h"

namespace tacto_wine {
namespace {

constexpr DWORD kClassKeyCode = 0xD82625E0;
constexpr DWORD kRead = 1, kWrite = 2;

class SettingRegistryTest : public DriverTest {};

// EnableFB and SP_Raw_Z_ON live under the class key whatever the store mode. Each row follows
// the ones before it: the driver keeps what was written.
TEST_F(SettingRegistryTest, ClassKeySettingsReachTheDriverByTheirName) {
    struct Case {
        const char* name;
        std::function<DWORD()> call;
        DWORD result;
        DWORD operation;
        DWORD value;  // the block's last word: the caller's default, or the value written
        std::u16string value_name;
        DWORD status;  // what the driver answered
    };
    const Case cases[] = {
        {"read of a value never written gives the default",
         [] { return TACTO_DLL_EXPORT(Kovo_ReadRegDw)(TACTO_SETTING_EnableFB, 0x55); }, 0x55, kRead,
         0x55, u"EnableFB", ERROR_FILE_NOT_FOUND},
        {"write",
         [] { return TACTO_DLL_EXPORT(IOCTL_WriteRegDw)(TACTO_SETTING_EnableFB, 0x12345678); }, 1,
         kWrite, 0x12345678, u"EnableFB", 0},
        {"read back", [] { return TACTO_DLL_EXPORT(Vxd_ReadRegDw)(TACTO_SETTING_EnableFB, 0x55); },
         0x12345678, kRead, 0x55, u"EnableFB", 0},
        {"read of another name",
         [] { return TACTO_DLL_EXPORT(IOCTL_ReadRegDw)(TACTO_SETTING_SP_Raw_Z_ON, 7); }, 7, kRead,
         7, u"SP_Raw_Z_ON", ERROR_FILE_NOT_FOUND},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.call(), c.result) << c.name;
        const DriverRecord request = only_request();
        EXPECT_EQ(request.code, kClassKeyCode) << c.name;
        EXPECT_EQ(request.device, KOVO_PDFILTR) << c.name;
        EXPECT_EQ(request.process, GetCurrentProcessId()) << c.name;
        EXPECT_EQ(request.output_size, 4u) << c.name;
        EXPECT_EQ(request.status, c.status) << c.name;
        EXPECT_EQ(request.name, c.value_name) << c.name;
        EXPECT_EQ(request.input, ClassKeyBlock(request, c.operation, c.value)) << c.name;
    }
}

}  // namespace
}  // namespace tacto_wine

// Tacto's own exports in the shipped DLL with no driver loaded: the configuration says that the
// device does not open, and the warning box kept away returns at once with its code. The mode
// is the whole process's: each test puts the box back as it found it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "box_watcher.h"
#include "dll.h"

namespace tacto_wine {
namespace {

TEST(OwnExports, ConfigurationWithoutADriver) {
    auto get = TACTO_DLL_EXPORT(TactoGetConfiguration);
    ASSERT_NE(get, nullptr);
    TactoConfiguration configuration;
    std::memset(&configuration, 0xCC, sizeof configuration);
    configuration.Size = TACTO_CONFIGURATION_SIZE;
    SetLastError(0);
    EXPECT_EQ(get(&configuration), TACTO_STATUS_FAILURE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(configuration.OpenError, DWORD(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(configuration.StoreMode, 2u);
    EXPECT_STREQ(configuration.DevicePath, "\\\\.\\Pdfiltr");
    EXPECT_EQ(configuration.Size, TACTO_CONFIGURATION_SIZE);

    configuration.Size = 0;
    EXPECT_EQ(get(&configuration), TACTO_ERROR_INVALID_PARAMETER);
    EXPECT_EQ(get(nullptr), TACTO_ERROR_INVALID_PARAMETER);
}

// Every block whose size word is wrong: in the hidden mode no box shows, the call returns 87 at
// once, and the box's code is there to take; shown again, the box comes back.
TEST(OwnExports, TheWarningBoxKeptAwayReturnsAtOnceWithItsCode) {
    auto set_box = TACTO_DLL_EXPORT(TactoSetWarningBox);
    auto take = TACTO_DLL_EXPORT(TactoTakeWarningCode);
    auto caps = TACTO_DLL_EXPORT(IOCTL_GetDevCaps);
    ASSERT_NE(set_box, nullptr);
    ASSERT_NE(take, nullptr);
    BoxWatcher boxes;
    TactoDevCapsBlock block = {};
    block.Size = TACTO_DEVCAPS_SIZE + 1;

    EXPECT_EQ(set_box(TACTO_WARNING_BOX_HIDE), TACTO_WARNING_BOX_SHOW);
    SetLastError(1234);
    EXPECT_EQ(caps(&block), TACTO_ERROR_INVALID_PARAMETER);
    EXPECT_EQ(GetLastError(), 1234u);
    EXPECT_EQ(take(), 428u);
    EXPECT_EQ(take(), 0u);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{}) << "a box in the hidden mode";
    EXPECT_EQ(set_box(7), TACTO_ERROR_INVALID_PARAMETER);

    EXPECT_EQ(set_box(TACTO_WARNING_BOX_SHOW), TACTO_WARNING_BOX_HIDE);
    EXPECT_EQ(caps(&block), TACTO_ERROR_INVALID_PARAMETER);
    EXPECT_EQ(take(), 0u);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"KOVO driver has found IOCTL-error : 428"});
}

}  // namespace
}  // namespace tacto_wine

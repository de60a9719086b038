// Identity queries in the shipped DLL: the refusals of GetDevCaps, with its warning box. The
// refusal is written out as the number callers compare with, 87, not by the header's name.
#include <gtest/gtest.h>

#include "box_watcher.h"
#include "dll.h"

namespace tacto_wine {
namespace {

TEST(Identity, GetDevCapsRefusesANullBlockWithoutABox) {
    BoxWatcher boxes;
    SetLastError(1234);
    EXPECT_EQ(TACTO_DLL_EXPORT(Kovo_GetDevCaps)(nullptr), 87u);
    EXPECT_EQ(GetLastError(), 1234u);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{});
}

TEST(Identity, GetDevCapsShowsTheWarningBoxForAWrongSize) {
    BoxWatcher boxes;
    TactoDevCapsBlock block{};
    block.Size = 91;
    SetLastError(1234);
    EXPECT_EQ(TACTO_DLL_EXPORT(IOCTL_GetDevCaps)(&block), 87u);
    EXPECT_EQ(GetLastError(), 1234u);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"KOVO driver has found IOCTL-error : 428"});
}

}  // namespace
}  // namespace tacto_wine

// Tacto Panel without the filter driver: it says so plainly, shows no value as if it had been
// read, and keeps what needs no driver (the settings under the per-user key) usable.
#include <gtest/gtest.h>

#include "panel_window.h"

namespace tacto_wine {
namespace {

TEST(PanelWithoutDriverTest, SaysSo) {
    PanelWindow panel;
    ASSERT_TRUE(panel.shown());
    ASSERT_TRUE(panel.WaitReady());
    EXPECT_EQ(panel.Text(TACTO_PAGE_DEVICE, IDC_DRIVER_LINE).rfind(L"The driver is not loaded", 0),
              0u);
}

}  // namespace
}  // namespace tacto_wine

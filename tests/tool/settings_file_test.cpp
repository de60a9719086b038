// The .reg file of the core: what reg import gets from the rows it is given, whichever rows a
// front-end hands it.
#include "settings_file.h"

#include <gtest/gtest.h>

namespace {

TEST(RegFileTest, HoldsTheStoredPerUserValuesOnly) {
    std::vector<tacto_tool::SettingRow> rows = {
        {116, "SnapTo", true, true, true, 3, ""},
        {137, "EnableFB", false, true, true, 1, ""},          // under the class key
        {145, "TouchSensitivity", true, true, false, 0, ""},  // not stored
    };
    size_t count = 0;
    EXPECT_EQ(tacto_tool::RegFileText(rows, &count),
              "Windows Registry Editor Version 5.00\r\n\r\n"
              "[HKEY_CURRENT_USER\\SOFTWARE\\Kovo\\Padrix]\r\n"
              "\"SnapTo\"=dword:00000003\r\n");
    EXPECT_EQ(count, 1u);
}

}  // namespace

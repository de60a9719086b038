// Tacto Panel without the filter driver: it says so plainly on every page that needs it, shows
// no value as if it had been read, refuses what cannot be done with the reason, and keeps what
// needs no driver usable: the settings under the per-user key, in both store modes.
#include <gtest/gtest.h>

#include <optional>

#include "panel_window.h"

namespace tacto_wine {
namespace {

// The ending shared by the device status, a setting's state, the refused edit and the refused
// save. The pages' driver line is worded differently, so the test spells that one out.
const wchar_t kNotLoaded[] = L"the driver is not loaded (\\\\.\\Pdfiltr, error 2)";

// rfind from position 0 can match only at the very start, so a mismatch does not search the rest
// of the text. An empty start matches every text.
bool StartsWith(const std::wstring& text, const std::wstring& start) {
    return text.rfind(start, 0) == 0;
}

// Each round starts its own panel after the registry values are in place. The values are declared
// before the panel, so they outlive it.
TEST(PanelWithoutDriverTest, SaysSoAndKeepsThePerUserSettings) {
    struct Case {
        WORD store_mode;
        DWORD per_user;   // a setting under the per-user key in this mode
        DWORD class_key;  // one under the mouse class key
    };
    // Setting 145 changes sides between the rounds: in mode 2 it is under the class key and 116 is
    // the per-user one; in mode 3 it is per-user itself, and 137 stands for the class key.
    for (const Case& c : {Case{2, 116, 145}, Case{3, 145, 137}}) {
        ScopedPadrixValue multi_user("EnableMultiUser",
                                     c.store_mode == 3 ? std::optional<DWORD>(1) : std::nullopt);
        // Applying a per-user value fails while the key is missing, as the next test shows. The 1
        // is also what the export must still hold in the round that does not edit SnapTo.
        ScopedPadrixValue stored("SnapTo", 1, HKEY_CURRENT_USER);
        PanelWindow panel;
        ASSERT_TRUE(panel.shown());
        ASSERT_TRUE(panel.WaitReady());
        for (int page :
             {TACTO_PAGE_DEVICE, TACTO_PAGE_SETTINGS, TACTO_PAGE_OPERATIONS, TACTO_PAGE_LIVE}) {
            EXPECT_TRUE(StartsWith(panel.Text(page, IDC_DRIVER_LINE),
                                   L"The driver is not loaded (\\\\.\\Pdfiltr, error 2)"))
                << "page " << page;
        }
        // No value as if it had been read; what needs no driver is there.
        HWND device = panel.Control(TACTO_PAGE_DEVICE, IDC_DEVICE_LIST);
        EXPECT_EQ(panel.Cell(device, 0, 0), L"driver version");
        EXPECT_EQ(panel.Cell(device, 0, 1), L"not available (failed, error 2)");
        const int mode = panel.FindRow(device, L"store mode");
        EXPECT_EQ(panel.Cell(device, mode, 1), c.store_mode == 3 ? L"3 (multi-user)" : L"2");
        EXPECT_EQ(panel.Text(TACTO_PAGE_DEVICE, IDC_STATUS),
                  std::wstring(L"Not one query was answered: ") + kNotLoaded);

        EXPECT_EQ(SettingCell(panel, c.class_key, kValue), L"-");
        EXPECT_EQ(SettingCell(panel, c.class_key, kState),
                  std::wstring(L"not read: ") + kNotLoaded);
        HWND list = panel.Control(TACTO_PAGE_SETTINGS, IDC_SETTINGS_LIST);
        ASSERT_TRUE(panel.ChooseSetting(c.class_key));
        panel.Key(list, VK_F2);
        // The refusal is awaited first, so the missing editor below is the outcome of the key
        // press and not a look taken too early.
        EXPECT_TRUE(panel.WaitFor([&] {
            return panel.Text(TACTO_PAGE_SETTINGS, IDC_STATUS)
                       .find(std::wstring(L" cannot be changed now: ") + kNotLoaded) !=
                   std::wstring::npos;
        }));
        EXPECT_EQ(GetDlgItem(list, IDC_VALUE_EDITOR), nullptr) << "an editor for a value not read";

        // The same edit that was refused for the class key setting goes through here: the list and
        // the registry must both hold 4.
        ASSERT_TRUE(panel.EditSetting(c.per_user, L"4"));
        panel.Click(TACTO_PAGE_SETTINGS, IDC_APPLY);
        ASSERT_TRUE(panel.WaitReady());
        EXPECT_EQ(SettingCell(panel, c.per_user, kValue), L"4") << c.store_mode;
        EXPECT_EQ(UserValue(c.per_user == 116 ? "SnapTo" : "TouchSensitivity"),
                  std::optional<DWORD>(4));

        // A save needs every setting: nothing is saved.
        const std::wstring path = ProgramFolder() + L"no-driver.json";
        // A file left by an earlier round or run would make the check that nothing was saved fail.
        DeleteFileW(path.c_str());
        // Posted, since the Save As dialog has to be answered by the next line while it is open.
        panel.PostClick(TACTO_PAGE_SETTINGS, IDC_SAVE);
        ASSERT_TRUE(panel.ChooseFile(L"Save As", path));
        ASSERT_TRUE(panel.WaitReady());
        EXPECT_EQ(panel.Text(TACTO_PAGE_SETTINGS, IDC_STATUS),
                  std::wstring(L"VxdLoaded cannot be read: ") + kNotLoaded + L"; nothing saved");
        EXPECT_EQ(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
        // An export takes the per-user values only, and needs no driver.
        const std::wstring reg = ProgramFolder() + L"no-driver.reg";
        DeleteFileW(reg.c_str());
        panel.PostClick(TACTO_PAGE_SETTINGS, IDC_EXPORT_REG);
        ASSERT_TRUE(panel.ChooseFile(L"Save As", reg));
        ASSERT_TRUE(panel.WaitReady());
        EXPECT_TRUE(StartsWith(panel.Text(TACTO_PAGE_SETTINGS, IDC_STATUS), L"Saved "))
            << std::string(panel.Text(TACTO_PAGE_SETTINGS, IDC_STATUS).begin(),
                           panel.Text(TACTO_PAGE_SETTINGS, IDC_STATUS).end());
        std::string text(4096, '\0');
        HANDLE file = CreateFileW(reg.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        DWORD read = 0;
        // If the file does not open, read stays 0 and the text becomes empty, so the search below
        // fails instead of matching leftovers.
        if (file != INVALID_HANDLE_VALUE) {
            ReadFile(file, &text[0], DWORD(text.size()), &read, nullptr);
            CloseHandle(file);
        }
        text.resize(read);
        // Mode 2 edited SnapTo itself from 1 to 4; mode 3 edited TouchSensitivity, so SnapTo keeps
        // its 1. The search is on single bytes, so the export must not be UTF-16.
        EXPECT_NE(text.find(c.per_user == 116 ? "\"SnapTo\"=dword:00000004\r\n"
                                              : "\"SnapTo\"=dword:00000001\r\n"),
                  std::string::npos)
            << text;

        // The live queries fail, and say why.
        HWND changes = panel.Control(TACTO_PAGE_LIVE, IDC_CHANGES);
        panel.Click(TACTO_PAGE_LIVE, IDC_START_PAUSE);
        ASSERT_TRUE(panel.WaitFor([&] { return panel.Rows(changes) >= 3; }));
        EXPECT_EQ(panel.Cell(changes, 0, 2), L"failed, error 2: the driver is not loaded");
        // The same button that started the polling pauses it.
        panel.Click(TACTO_PAGE_LIVE, IDC_START_PAUSE);
        // Applied by the panel in mode 3, where no scoped value covers it. In mode 2 there is
        // nothing to delete, and the result is ignored.
        RegDeleteKeyValueA(HKEY_CURRENT_USER, "SOFTWARE\\Kovo\\Padrix", "TouchSensitivity");
    }
}

TEST(PanelWithoutDriverTest, SaysWhyAPerUserValueIsNotWrittenWithoutItsKey) {
    HKEY key;
    // The test means something only while the key is absent, so an open that succeeds ends it
    // here.
    ASSERT_NE(RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\Kovo\\Padrix", 0, KEY_READ, &key),
              ERROR_SUCCESS)
        << "the prefix has the per-user key already";
    PanelWindow panel;
    ASSERT_TRUE(panel.WaitReady());
    ASSERT_TRUE(panel.EditSetting(116, L"2"));
    panel.Click(TACTO_PAGE_SETTINGS, IDC_APPLY);
    ASSERT_TRUE(panel.WaitReady());
    EXPECT_EQ(SettingCell(panel, 116, kState),
              L"failed: the per-user key HKCU\\SOFTWARE\\Kovo\\Padrix does not exist and the "
              L"library never creates it; create it (reg add HKCU\\SOFTWARE\\Kovo\\Padrix) and "
              L"run again; still not stored");
    // One edit was applied, so the three counts add up to 1.
    EXPECT_EQ(panel.Text(TACTO_PAGE_SETTINGS, IDC_STATUS),
              L"0 changed, 0 already equal, 1 failed: SnapTo");
    EXPECT_EQ(UserValue("SnapTo"), std::nullopt);
}

}  // namespace
}  // namespace tacto_wine

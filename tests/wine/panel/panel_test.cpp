// Tacto Panel against the simulated filter driver, driven as a user drives it: what opening it
// sends, a value edited and applied, settings files saved and restored (also those of tacto),
// a call from the operations page, the live view, the list of requests, the keyboard, and the
// driver going away while the panel is open.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwctype>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "common/wire_bytes.h"
#include "driver_client.h"
#include "panel_window.h"
#include "rows.h"
#include "tacto.h"
// after windows.h, which it needs
#include <commctrl.h>

namespace tacto_wine {
namespace {

constexpr DWORD kToolTimeoutMs = 20000;
constexpr DWORD kClassKeyCode = 0xD82625E0;
constexpr DWORD kClassKeyWrite = 2;

// The simulated driver is shared by the tests, the panel and tacto.exe, so the fixture resets it
// around each test and gathers its log in logged_. Tests mark a starting point by calling Logged()
// and dropping the result; the next Logged() then holds just what was sent since.
class PanelTest : public ::testing::Test {
protected:
    // Later tests count on a driver without stored values: one test leaves EnableFB at 5, and the
    // next expects it to show as not stored.
    void SetUp() override { Driver().reset(); }
    // Runs after a failed ASSERT too, so a dropped link or pending failures do not reach the next
    // test.
    void TearDown() override { Driver().reset(); }

    // The driver's log holds 512 requests: it is read while the panel works, and kept here.
    void Drain() {
        // Appended in the order the log gives them, since the tests compare whole sequences of
        // requests.
        for (auto& record : Driver().requests()) logged_.push_back(std::move(record));
    }
    // Hands over what has gathered since the last call, with what the driver still holds, and
    // leaves logged_ empty. Two calls in a row therefore return a request once.
    std::vector<DriverRecord> Logged() {
        Drain();
        std::vector<DriverRecord> logged;
        logged.swap(logged_);
        return logged;
    }

    // The callback writes to this fixture's logged_, so the panel must be gone before the fixture
    // is; the tests keep it in a local variable, which sees to that. EXPECT is used because ASSERT
    // cannot return from a function that has a result. When it returns, the opening requests have
    // been sent, so a test that counts later ones calls Logged() first.
    std::unique_ptr<PanelWindow> Open() {
        auto panel = std::make_unique<PanelWindow>([this] { Drain(); });
        EXPECT_TRUE(panel->shown()) << "the panel's window did not show";
        EXPECT_TRUE(panel->WaitReady()) << "the panel did not finish reading";
        return panel;
    }

    // tacto.exe beside the test program: its exit code, and what it printed in `output`.
    DWORD Tool(const std::string& arguments, std::string* output = nullptr) {
        Drain();  // what the panel sent last, before the tool's own requests fill the log
        Peer tool("tacto", arguments);
        // The output is read after the tool has finished, so it is complete.
        const DWORD code = tool.finish(kToolTimeoutMs);
        if (output) *output = tool.output();
        // The tool's requests are now in logged_ beside the panel's. A test that wants the panel's
        // alone must call Logged() before it goes on.
        Drain();
        return code;
    }

    // Resetting the driver does not empty this; a test that resets midway also calls Logged().
    std::vector<DriverRecord> logged_;
};

// A request as the driver logged it, without the address in a class-key block, which is the
// sending process's own.
struct Sent {
    // The sending process is left out as well, so that requests of tacto.exe and of the panel can
    // compare equal. The address is zeroed by WhatWasSent, and `name` keeps the value's name in
    // the comparison.
    DWORD code;
    Bytes input;
    DWORD output_size;
    DWORD status;
    std::u16string name;
    bool operator==(const Sent& other) const {
        return code == other.code && input == other.input && output_size == other.output_size &&
               status == other.status && name == other.name;
    }
};

// gtest finds this by the argument's namespace, so it has to stay beside Sent; a failed comparison
// then shows the fields. The stream goes back to decimal after the code, for the size and the
// status.
void PrintTo(const Sent& sent, std::ostream* os) {
    *os << std::hex << sent.code << " " << ::testing::PrintToString(sent.input) << " out "
        << std::dec << sent.output_size << " status " << sent.status;
}

std::vector<Sent> WhatWasSent(const std::vector<DriverRecord>& records) {
    std::vector<Sent> sent;
    for (const auto& record : records) {
        // A copy, so that the caller's records keep the address as it was sent.
        Bytes input = record.input;
        // The size is checked first: bytes 14 to 17 are the address just in a block of this form,
        // and a shorter input would be written past its end.
        if (record.code == kClassKeyCode && input.size() == 22)
            std::fill(input.begin() + 14, input.begin() + 18, BYTE(0));
        sent.push_back({record.code, input, record.output_size, record.status, record.name});
    }
    return sent;
}

// The store mode of the processes that load the DLL from now on.
std::optional<DWORD> MultiUser(WORD store_mode) {
    // Mode 3 goes with EnableMultiUser = 1, mode 2 with no value given. It is read when a process
    // loads the DLL, so the ScopedPadrixValue has to stand before a tool or a panel is started.
    return store_mode == 3 ? std::optional<DWORD>(1) : std::nullopt;
}

TEST_F(PanelTest, OpeningSendsWhatInfoAndSettingsSendAndListsEachRequest) {
    for (WORD store_mode : {WORD(2), WORD(3)}) {
        ScopedPadrixValue multi_user("EnableMultiUser", MultiUser(store_mode));
        // Reset again before the panel opens, so that the tools and the panel meet the driver in
        // the same state and their requests can be compared one for one.
        Driver().reset();
        // Drops what is left in logged_ from the round before, which the reset does not touch.
        Logged();
        // The order matters: the lists are compared in sequence, and the panel reads the device as
        // info does before it reads the settings.
        ASSERT_EQ(Tool("info"), 0u);
        ASSERT_EQ(Tool("settings"), 0u);
        const std::vector<Sent> tools = WhatWasSent(Logged());
        Driver().reset();
        auto panel = Open();
        const std::vector<DriverRecord> opened = Logged();
        EXPECT_EQ(WhatWasSent(opened), tools) << "store mode " << store_mode;
        // Sent carries no process, so this is what shows that the requests came from the panel and
        // not from a tool.
        for (const auto& record : opened) EXPECT_EQ(record.process, panel->id());

        // Each of them is on the requests page, in the order sent.
        HWND requests = panel->Control(TACTO_PAGE_REQUESTS, IDC_REQUEST_LIST);
        // One row a request. In this list column 1 is the page it came from, 2 the function, 3 the
        // code, 4 the input, 5 the output and 6 the outcome.
        ASSERT_EQ(panel->Rows(requests), int(opened.size())) << "store mode " << store_mode;
        EXPECT_EQ(panel->Cell(requests, 0, 2), L"GetVersion");
        EXPECT_EQ(panel->Cell(requests, 0, 3), L"0xD8262404");
        EXPECT_EQ(panel->Cell(requests, 0, 6), L"done");
        HWND device = panel->Control(TACTO_PAGE_DEVICE, IDC_DEVICE_LIST);
        EXPECT_EQ(panel->Cell(device, 0, 1), L"8.2.1040.0");
        EXPECT_EQ(panel->Close(), 0u);
    }
}

// The class-key writes among the requests: value name and value.
std::vector<std::pair<std::u16string, DWORD>> ClassKeyWrites(
    const std::vector<DriverRecord>& records) {
    // Picks writes out of the log by their block, so reads of the same values, which use the same
    // code, do not count. Values written to the per-user key do not go this way and are checked
    // with UserValue.
    std::vector<std::pair<std::u16string, DWORD>> writes;
    for (const auto& record : records) {
        // The size check also keeps the two copies below within the block: the last one ends at
        // byte 22.
        if (record.code != kClassKeyCode || record.input.size() != 22) continue;
        DWORD operation = 0, value = 0;
        // Copied, not read through a DWORD pointer: neither offset 2 nor offset 18 is a multiple
        // of four.
        std::memcpy(&operation, record.input.data() + 2, 4);
        std::memcpy(&value, record.input.data() + 18, 4);
        if (operation == kClassKeyWrite) writes.push_back({record.name, value});
    }
    return writes;
}

TEST_F(PanelTest, AppliesTheEditedValuesOnlyAndReadsEachBack) {
    struct Case {
        WORD store_mode;
        bool touch_sensitivity_per_user;  // TouchSensitivity moves to the per-user key in mode 3
    };
    for (const Case& c : {Case{2, false}, Case{3, true}}) {
        ScopedPadrixValue multi_user("EnableMultiUser", MultiUser(c.store_mode));
        ScopedPadrixValue snap_to("SnapTo", 0, HKEY_CURRENT_USER);
        Driver().reset();
        auto panel = Open();
        Logged();
        ASSERT_TRUE(panel->EditSetting(145, L"7")) << "TouchSensitivity";
        ASSERT_TRUE(panel->EditSetting(116, L"0x3")) << "SnapTo";
        EXPECT_EQ(SettingCell(*panel, 145, kValue), L"7 (edited)");
        EXPECT_EQ(SettingCell(*panel, 145, kState), L"edited: Apply writes it");
        EXPECT_EQ(Logged().size(), 0u) << "an edit sends nothing";

        panel->Click(TACTO_PAGE_SETTINGS, IDC_APPLY);
        ASSERT_TRUE(panel->WaitReady());
        const std::vector<DriverRecord> applied = Logged();
        EXPECT_EQ(UserValue("SnapTo"), std::optional<DWORD>(3)) << c.store_mode;
        using Writes = std::vector<std::pair<std::u16string, DWORD>>;
        const Writes written =
            c.touch_sensitivity_per_user ? Writes{} : Writes{{u"TouchSensitivity", 7}};
        EXPECT_EQ(ClassKeyWrites(applied), written) << c.store_mode;
        EXPECT_EQ(UserValue("TouchSensitivity"),
                  c.touch_sensitivity_per_user ? std::optional<DWORD>(7) : std::nullopt);
        EXPECT_EQ(SettingCell(*panel, 145, kValue), L"7");
        EXPECT_EQ(SettingCell(*panel, 145, kState), L"changed to 7 (was not stored)");
        EXPECT_EQ(SettingCell(*panel, 116, kState), L"changed to 3 (was 0)");
        EXPECT_EQ(panel->Text(TACTO_PAGE_SETTINGS, IDC_STATUS),
                  L"2 changed, 0 already equal, 0 failed");

        // Applied once: nothing is edited any more, and nothing is written again.
        panel->Click(TACTO_PAGE_SETTINGS, IDC_APPLY);
        EXPECT_EQ(panel->Text(TACTO_PAGE_SETTINGS, IDC_STATUS),
                  L"Nothing to apply: no value is edited");
        EXPECT_EQ(Logged().size(), 0u);
        EXPECT_EQ(panel->Close(), 0u);
        RegDeleteKeyValueA(HKEY_CURRENT_USER, "SOFTWARE\\Kovo\\Padrix", "TouchSensitivity");
    }
}

// Apply reads each value before it writes it: one that another program has set to the edited
// value meanwhile is already equal, and is not written again.
TEST_F(PanelTest, AppliesNothingToAValueThatIsAlreadyEqual) {
    // The panel must open before the tool runs: it then still holds the old value, and only a
    // fresh read at Apply can find the 5.
    auto panel = Open();
    ASSERT_TRUE(panel->EditSetting(137, L"5")) << "EnableFB";
    ASSERT_EQ(Tool("set EnableFB 5"), 0u);
    // Drops the tool's own write of EnableFB, which would otherwise be counted as the panel's.
    Logged();
    panel->Click(TACTO_PAGE_SETTINGS, IDC_APPLY);
    ASSERT_TRUE(panel->WaitReady());
    EXPECT_EQ(ClassKeyWrites(Logged()).size(), 0u) << "written again";
    EXPECT_EQ(SettingCell(*panel, 137, kValue), L"5");
    EXPECT_EQ(SettingCell(*panel, 137, kState), L"already equal (5)");
    EXPECT_EQ(panel->Text(TACTO_PAGE_SETTINGS, IDC_STATUS),
              L"0 changed, 1 already equal, 0 failed");
    EXPECT_EQ(panel->Close(), 0u);
}

// Types bad values into one setting and checks that the refusal names the setting, the text and
// the allowed range, and that the row stays as it was. The limits are tight: 4294967296 is one
// above the largest DWORD, and -1 is refused, not wrapped to 0xFFFFFFFF.
TEST_F(PanelTest, RefusesAValueThatIsNotANumberOfThirtyTwoBits) {
    struct Case {
        const wchar_t* typed;
        const wchar_t* said;
    };
    const Case cases[] = {
        {L"abc", L"EnableFB: 'abc' is not a number"},
        {L"-1", L"EnableFB: '-1' is not a number"},
        {L"7.5", L"EnableFB: '7.5' is not a number"},
        {L"", L"EnableFB: '' is not a number"},
        {L"4294967296", L"EnableFB: '4294967296' is out of range"},
        {L"0x100000000", L"EnableFB: '0x100000000' is out of range"},
    };
    auto panel = Open();
    Logged();
    for (const Case& c : cases) {
        // True here means that the text was typed and entered, not that the panel accepted it.
        ASSERT_TRUE(panel->EditSetting(137, c.typed)) << c.typed;
        const std::wstring said = panel->Text(TACTO_PAGE_SETTINGS, IDC_STATUS);
        // rfind from position 0 can match at the start alone, so this is a "starts with" check.
        // The same form is used through the rest of the tests.
        EXPECT_EQ(said.rfind(c.said, 0), 0u) << said;
        EXPECT_NE(said.find(L"from 0 to 4294967295"), std::wstring::npos) << said;
        EXPECT_NE(said.find(L"nothing changed"), std::wstring::npos) << said;
        EXPECT_EQ(SettingCell(*panel, 137, kValue), L"0") << c.typed;
        EXPECT_EQ(SettingCell(*panel, 137, kState), L"not stored (the default is shown)")
            << c.typed;
    }
    // Proves that no refused text was kept as an edit, which the row alone would not show.
    panel->Click(TACTO_PAGE_SETTINGS, IDC_APPLY);
    EXPECT_EQ(panel->Text(TACTO_PAGE_SETTINGS, IDC_STATUS),
              L"Nothing to apply: no value is edited");
    EXPECT_EQ(Logged().size(), 0u) << "nothing reached the driver";
}

// A file of the test's own beside the test program, gone at the start.
std::wstring TestFile(const wchar_t* name) {
    // ProgramFolder's result is joined directly, so it has to end in a backslash.
    const std::wstring folder = ProgramFolder() + L"panel-files\\";
    // Fails when the folder is there already, which is as good.
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring path = folder + name;
    // Without this a file of an earlier run could pass for one just saved, and Save As would meet
    // an existing file.
    DeleteFileW(path.c_str());
    return path;
}

// Takes each character down to one byte, so it is right for ASCII text alone, paths included.
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// Binary, so that line ends come back as \r\n, which the tests look for. A file that cannot be
// opened gives an empty string, which then fails the caller's check.
std::string FileText(const std::wstring& path) {
    std::ifstream file(Narrow(path), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void WriteText(const std::wstring& path, const std::string& text) {
    // The stream is a temporary: it is closed at the end of this statement, so the file is
    // complete before the panel is told to open it.
    std::ofstream(Narrow(path), std::ios::binary) << text;
}

TEST_F(PanelTest, SettingsFilesGoBothWaysBetweenThePanelAndTacto) {
    ScopedPadrixValue snap_to("SnapTo", 5, HKEY_CURRENT_USER);
    ASSERT_EQ(Tool("set EnableFB 2"), 0u);
    const std::wstring by_tacto = TestFile(L"by-tacto.json");
    ASSERT_EQ(Tool("settings --save \"" + Narrow(by_tacto) + "\""), 0u);
    // Changed after the save: a restore brings both back.
    ASSERT_EQ(Tool("set EnableFB 4"), 0u);
    ASSERT_EQ(Tool("set SnapTo 1"), 0u);

    auto panel = Open();
    // Compare writes nothing and shows what differs, in its row.
    panel->PostClick(TACTO_PAGE_SETTINGS, IDC_COMPARE);
    ASSERT_TRUE(panel->ChooseFile(L"Open", by_tacto));
    ASSERT_TRUE(panel->WaitReady());
    EXPECT_EQ(
        panel->Text(TACTO_PAGE_SETTINGS, IDC_STATUS),
        L"Compared with " + by_tacto + L": 2 of the file's settings differ from this machine's");
    EXPECT_EQ(SettingCell(*panel, 116, kState), L"here 1, in the file 5");
    EXPECT_EQ(SettingCell(*panel, 137, kState), L"here 4, in the file 2");
    Logged();

    // Restore shows the comparison first and writes only when the user says yes.
    for (const int answer : {IDNO, IDYES}) {
        panel->PostClick(TACTO_PAGE_SETTINGS, IDC_RESTORE);
        ASSERT_TRUE(panel->ChooseFile(L"Open", by_tacto));
        HWND question = panel->Dialog(L"Tacto Panel");
        ASSERT_NE(question, nullptr) << "no question before the restore";
        EXPECT_NE(panel->Text(GetDlgItem(question, 0xFFFF)).find(L"Write the 2 changes?"),
                  std::wstring::npos);
        EXPECT_EQ(SettingCell(*panel, 116, kState), L"would change to 5 (now 1)");
        PostMessageW(question, WM_COMMAND, answer, 0);
        ASSERT_TRUE(panel->WaitReady());
        if (answer == IDNO) {
            EXPECT_EQ(ClassKeyWrites(Logged()).size(), 0u);
            EXPECT_EQ(UserValue("SnapTo"), std::optional<DWORD>(1));
            EXPECT_EQ(panel->Text(TACTO_PAGE_SETTINGS, IDC_STATUS),
                      L"Restore from " + by_tacto + L" not done: nothing written");
        }
    }
    using Writes = std::vector<std::pair<std::u16string, DWORD>>;
    EXPECT_EQ(ClassKeyWrites(Logged()), (Writes{{u"EnableFB", 2}}));
    EXPECT_EQ(UserValue("SnapTo"), std::optional<DWORD>(5));
    EXPECT_EQ(SettingCell(*panel, 116, kState), L"changed to 5 (was 1)");
    const std::wstring said = panel->Text(TACTO_PAGE_SETTINGS, IDC_STATUS);
    EXPECT_EQ(said.rfind(L"Restored from " + by_tacto + L": 2 changed, ", 0), 0u) << said;

    // What the panel saves is what tacto saves, and what tacto compares as equal.
    const std::wstring by_panel = TestFile(L"by-panel.json");
    panel->PostClick(TACTO_PAGE_SETTINGS, IDC_SAVE);
    ASSERT_TRUE(panel->ChooseFile(L"Save As", by_panel));
    ASSERT_TRUE(panel->WaitReady());
    EXPECT_EQ(
        panel->Text(TACTO_PAGE_SETTINGS, IDC_STATUS).rfind(L"Saved 63 settings to " + by_panel, 0),
        0u);
    const std::wstring again = TestFile(L"again-by-tacto.json");
    ASSERT_EQ(Tool("settings --save \"" + Narrow(again) + "\""), 0u);
    EXPECT_EQ(FileText(by_panel), FileText(again));
    std::string output;
    EXPECT_EQ(Tool("settings --diff \"" + Narrow(by_panel) + "\"", &output), 0u) << output;
    EXPECT_NE(output.find("0 of the file's settings differ"), std::string::npos) << output;

    const std::wstring reg = TestFile(L"padrix.reg");
    panel->PostClick(TACTO_PAGE_SETTINGS, IDC_EXPORT_REG);
    ASSERT_TRUE(panel->ChooseFile(L"Save As", reg));
    ASSERT_TRUE(panel->WaitReady());
    EXPECT_NE(FileText(reg).find("\"SnapTo\"=dword:00000005\r\n"), std::string::npos)
        << FileText(reg);
}

// Offers the panel files that are wrong in different ways. Two of them name a good SnapTo value of
// 3 before the bad entry while the machine holds 1, so a restore that wrote as it read would leave
// a 3 behind.
TEST_F(PanelTest, RefusesASettingsFileWholeAndWritesNothing) {
    struct Case {
        const char* name;
        std::string text;
        const wchar_t* said;  // after the file's path
    };
    // Leaves the outer object open: a case adds the settings object and the last closing brace.
    const std::string head = "{\"format\": \"tacto settings\", \"version\": 1, \"settings\": ";
    const Case cases[] = {
        {"not JSON", "{\"format\": ", L": not JSON: "},
        {"another format", "{\"format\": \"something\", \"version\": 1, \"settings\": {}}",
         L": format: missing or not \"tacto settings\""},
        {"a value out of range",
         head + "{\"SnapTo\": {\"value\": 3}, \"EnableFB\": {\"value\": 4294967296}}}",
         L": settings.EnableFB.value: 4294967296 is not a 32-bit number"},
        {"a value that is not a number", head + "{\"SnapTo\": {\"value\": \"3\"}}}",
         L": settings.SnapTo.value: \"3\" is not a 32-bit number"},
        {"a setting that does not exist", head + "{\"SnapTo\": {\"value\": 3}, \"Nope\": {}}}",
         L": settings.Nope: not a setting"},
    };
    ScopedPadrixValue snap_to("SnapTo", 1, HKEY_CURRENT_USER);
    auto panel = Open();
    Logged();
    for (const Case& c : cases) {
        // The same name in each round; TestFile deletes the file of the round before.
        const std::wstring path = TestFile(L"refused.json");
        WriteText(path, c.text);
        panel->PostClick(TACTO_PAGE_SETTINGS, IDC_RESTORE);
        ASSERT_TRUE(panel->ChooseFile(L"Open", path)) << c.name;
        ASSERT_TRUE(panel->WaitReady()) << c.name;
        const std::wstring said = panel->Text(TACTO_PAGE_SETTINGS, IDC_STATUS);
        // The message starts with the path and then names the place in the file, such as
        // settings.EnableFB.value, so the user can find the entry.
        EXPECT_EQ(said.rfind(path + c.said, 0), 0u) << c.name << ": " << Narrow(said);
        EXPECT_NE(said.find(L"nothing written"), std::wstring::npos) << c.name;
        // The question belongs to a restore that could go ahead. A refused file must end before
        // it, or a Yes would have nothing sound to write.
        EXPECT_EQ(panel->Dialog(L"Tacto Panel", 300), nullptr) << c.name << ": a question";
        EXPECT_EQ(ClassKeyWrites(Logged()).size(), 0u) << c.name;
        EXPECT_EQ(UserValue("SnapTo"), std::optional<DWORD>(1)) << c.name;
    }
}

// The operation found by its name under Find, its arguments typed, Call pressed; what the
// result box says then.
std::wstring CallFromForm(PanelWindow& panel, const wchar_t* name,
                          const std::vector<std::wstring>& arguments) {
    // Has to come before the arguments: the name chooses the operation, and the argument rows
    // belong to it.
    panel.SetText(TACTO_PAGE_OPERATIONS, IDC_FIND, name);
    // Rows past the given arguments keep what the form put there, which the GetDevCaps case
    // without arguments relies on. The rows' control ids follow one another from IDC_ARG.
    for (size_t i = 0; i < arguments.size(); ++i)
        panel.SetText(TACTO_PAGE_OPERATIONS, IDC_ARG + int(i), arguments[i]);
    panel.Click(TACTO_PAGE_OPERATIONS, IDC_CALL);
    EXPECT_TRUE(panel.WaitReady()) << Narrow(name);
    return panel.Text(TACTO_PAGE_OPERATIONS, IDC_RESULT);
}

TEST_F(PanelTest, CallsAnOperationFromItsFormAndJudgesItsResult) {
    struct Case {
        const char* name;
        const wchar_t* operation;
        std::vector<std::wstring> arguments;  // in the form's rows; the rest as the form has them
        std::vector<Sent> requests;
        std::vector<std::wstring> result;  // the starts of lines of the result box, in order
    };
    const Case cases[] = {
        {"a setter, by one of its export names",
         L"Kovo_SetSensitivity",
         {L"0", L"0xABCD1234"},
         {{0xD826242C, framed(le16({0x1234})), 2, 0, u""}},
         {L"Kovo_SetSensitivity(legacyDevice=0x00000000, value=0xABCD1234)",
          L"result      0x00000000 (success)"}},
        {"a caller's block with its size word filled in by the form",
         L"GetDevCaps",
         {},
         {{0xD8262AB0, {}, 92, 0, u""}},
         {L"IOCTL_GetDevCaps(capabilitiesBlock=<92 bytes>)", L"result      0x00000000 (success)",
          L"reply       Size at 0: 92 (0x0000005C)"}},
        {"a block whose size word is wrong: the box, answered and reported",
         L"GetDevCaps",
         {L"00 00 00 00"},
         {},
         {L"result      0x00000057 (refused: invalid parameter)",
          L"warning box \"WARNING\": \"KOVO driver has found IOCTL-error : 428\" (the panel "
          L"answered it with OK)",
          L"requests    none reached the driver"}},
        {"the on/off utility's answer, with no utility",
         L"GetTPOnOffStatus",
         {},
         {{0xD826266C, {}, 4, 0, u""}},
         {L"why         the on/off utility is not running (no window of class \"Nuvola\")"}},
    };
    auto panel = Open();
    Logged();
    HWND requests = panel->Control(TACTO_PAGE_REQUESTS, IDC_REQUEST_LIST);
    for (const Case& c : cases) {
        const int listed = panel->Rows(requests);
        const std::wstring result = CallFromForm(*panel, c.operation, c.arguments);
        EXPECT_EQ(WhatWasSent(Logged()), c.requests) << c.name;
        // The call's requests, which its report keeps, are on the requests page too.
        EXPECT_EQ(panel->Rows(requests), listed + int(c.requests.size())) << c.name;
        if (!c.requests.empty()) {
            EXPECT_EQ(panel->Cell(requests, listed, 1), L"Operations") << c.name;
        }
        size_t at = 0;
        for (const auto& line : c.result) {
            const size_t found = (L"\n" + result).find(L"\n" + line, at);
            EXPECT_NE(found, std::wstring::npos) << c.name << ": no line\n"
                                                 << Narrow(line) << "\nin\n"
                                                 << Narrow(result);
            if (found != std::wstring::npos) at = found;
        }
    }

    // An argument that is not one: nothing called, and the page says why.
    panel->SetText(TACTO_PAGE_OPERATIONS, IDC_FIND, L"GetVersion");
    panel->SetText(TACTO_PAGE_OPERATIONS, IDC_ARG + 1, L"abc");
    panel->Click(TACTO_PAGE_OPERATIONS, IDC_CALL);
    EXPECT_EQ(panel->Text(TACTO_PAGE_OPERATIONS, IDC_STATUS),
              L"ReplySize: 'abc' is not a 32-bit number: give one from 0 to 4294967295, in decimal "
              L"or as 0x and hex digits; nothing called");
    EXPECT_EQ(Logged().size(), 0u);
}

TEST_F(PanelTest, SaysWhenTheDriverGoesAwayAndReadsAgainWhenItIsBack) {
    auto panel = Open();
    HWND device = panel->Control(TACTO_PAGE_DEVICE, IDC_DEVICE_LIST);
    // Gone while nothing is asked of it: every page says so, and the device page shows no value
    // of it as the driver's now.
    Driver().drop_link(KOVO_PDFILTR);
    const std::wstring gone = L"The driver is not loaded (\\\\.\\Pdfiltr, error 2)";
    EXPECT_TRUE(panel->WaitFor([&] {
        return panel->Text(TACTO_PAGE_DEVICE, IDC_DRIVER_LINE).rfind(gone, 0) == 0 &&
               panel->Cell(device, 0, 1) == L"not available (failed, error 2)";
    })) << Narrow(panel->Text(TACTO_PAGE_DEVICE, IDC_DRIVER_LINE))
        << "; " << Narrow(panel->Cell(device, 0, 1));
    ASSERT_TRUE(panel->WaitReady()) << "the panel hangs without its driver";
    for (int page :
         {TACTO_PAGE_DEVICE, TACTO_PAGE_SETTINGS, TACTO_PAGE_OPERATIONS, TACTO_PAGE_LIVE}) {
        const std::wstring line = panel->Text(page, IDC_DRIVER_LINE);
        EXPECT_EQ(line.rfind(gone, 0), 0u) << "page " << page << ": " << Narrow(line);
    }
    panel->Click(TACTO_PAGE_SETTINGS, IDC_RELOAD);
    ASSERT_TRUE(panel->WaitReady());
    EXPECT_EQ(SettingCell(*panel, 137, kValue), L"-");
    EXPECT_EQ(SettingCell(*panel, 137, kState).rfind(L"not read: the driver is not loaded", 0), 0u);
    // A class-key setting cannot be edited meanwhile, and the page says why.
    HWND list = panel->Control(TACTO_PAGE_SETTINGS, IDC_SETTINGS_LIST);
    ASSERT_TRUE(panel->ChooseSetting(137));
    panel->Key(list, VK_F2);
    EXPECT_TRUE(panel->WaitFor([&] {
        return panel->Text(TACTO_PAGE_SETTINGS, IDC_STATUS) ==
               L"EnableFB cannot be changed now: the driver is not loaded (\\\\.\\Pdfiltr, error "
               L"2)";
    }));
    EXPECT_EQ(GetDlgItem(list, IDC_VALUE_EDITOR), nullptr);

    // Back: the panel finds it, says so, and reads the device and the settings again.
    Driver().restore_link(KOVO_PDFILTR);
    EXPECT_TRUE(panel->WaitFor([&] {
        return panel->Text(TACTO_PAGE_DEVICE, IDC_DRIVER_LINE).rfind(L"The driver is loaded", 0) ==
               0;
    }));
    ASSERT_TRUE(panel->WaitReady());
    EXPECT_EQ(panel->Cell(device, 0, 1), L"8.2.1040.0");
    EXPECT_EQ(SettingCell(*panel, 137, kState), L"not stored (the default is shown)");
}

TEST_F(PanelTest, LiveListsEachChangeAndSendsNothingWhenPaused) {
    auto panel = Open();
    HWND changes = panel->Control(TACTO_PAGE_LIVE, IDC_CHANGES);
    // Text that is no number, a value below the lower limit, and one just above the upper limit of
    // 3600000.
    for (const wchar_t* interval : {L"abc", L"5", L"3600001"}) {
        panel->SetText(TACTO_PAGE_LIVE, IDC_INTERVAL, interval);
        panel->Click(TACTO_PAGE_LIVE, IDC_START_PAUSE);
        EXPECT_EQ(panel->Text(TACTO_PAGE_LIVE, IDC_STATUS),
                  L"The interval is a number of milliseconds from 10 to 3600000; nothing started")
            << Narrow(interval);
    }
    // The count of polled requests below must not include those of the opening.
    Logged();
    panel->SetText(TACTO_PAGE_LIVE, IDC_INTERVAL, L"50");
    panel->Click(TACTO_PAGE_LIVE, IDC_START_PAUSE);
    // The first poll has nothing to compare with, so each of its three queries makes a row; later
    // polls add a row just for an answer that differs.
    ASSERT_TRUE(panel->WaitFor([&] { return panel->Rows(changes) >= 3; }));
    EXPECT_EQ(panel->Column(changes, 1),
              (std::vector<std::wstring>{L"touchpad status", L"device status", L"absolute data"}));
    EXPECT_EQ(panel->Column(changes, 2),
              (std::vector<std::wstring>{L"1", L"1 0 0 0", L"3472 2928 0 0"}));
    // The touchpad status answers 0 once: two changes, to 0 and back to 1.
    Driver().reply(le32({0}));
    ASSERT_TRUE(panel->WaitFor([&] { return panel->Rows(changes) >= 5; }));
    EXPECT_EQ(panel->Cell(changes, 3, 2), L"0");
    EXPECT_EQ(panel->Cell(changes, 4, 2), L"1");
    // The same button starts and pauses, and its text names what the next press does.
    EXPECT_EQ(panel->Text(TACTO_PAGE_LIVE, IDC_START_PAUSE), L"&Pause");

    panel->Click(TACTO_PAGE_LIVE, IDC_START_PAUSE);
    EXPECT_EQ(panel->Text(TACTO_PAGE_LIVE, IDC_START_PAUSE), L"&Start");
    // Lets a poll that was under way at the pause finish, so that its requests count as polled and
    // not as sent after the pause.
    Sleep(200);
    const size_t polled = Logged().size();
    // The five rows need at least three polls: one for the first answers, one that gets the 0, and
    // one that sees the 1 again. With three queries in a poll that makes nine.
    EXPECT_GE(polled, 3u * 3) << "three queries a poll, three polls at least";
    // Ten times the 50 ms interval, long enough for a timer still running to show itself.
    Sleep(500);
    EXPECT_EQ(Logged().size(), 0u) << "a query after the pause";
    // Every poll's requests are on the requests page too.
    HWND requests = panel->Control(TACTO_PAGE_REQUESTS, IDC_REQUEST_LIST);
    EXPECT_EQ(panel->Cell(requests, panel->Rows(requests) - 1, 1), L"Live");
}

TEST_F(PanelTest, SavesAndCopiesTheRequestsAsTactoTracesThem) {
    auto panel = Open();
    const size_t opened = Logged().size();
    HWND list = panel->Control(TACTO_PAGE_REQUESTS, IDC_REQUEST_LIST);
    ASSERT_EQ(panel->Rows(list), int(opened));
    EXPECT_EQ(panel->Cell(list, 0, 4), L"18 bytes: " + std::wstring(L"00 00 00 00 00 00 00 00 00 "
                                                                    L"00 00 00 00 00 00 00 00 00"));
    EXPECT_EQ(panel->Cell(list, 0, 5),
              L"16 of 16 bytes: 08 00 00 00 02 00 00 00 10 04 00 00 00 00 00 00");

    const std::wstring path = TestFile(L"requests.txt");
    panel->PostClick(TACTO_PAGE_REQUESTS, IDC_SAVE_REQUESTS);
    ASSERT_TRUE(panel->ChooseFile(L"Save As", path));
    ASSERT_TRUE(panel->WaitFor([&] {
        return panel->Text(TACTO_PAGE_REQUESTS, IDC_STATUS) ==
               L"Saved " + std::to_wstring(opened) + L" requests to " + path;
    }));
    const std::string saved = FileText(path);
    std::vector<std::string> lines;
    for (size_t at = 0, end; (end = saved.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(saved.substr(at, end - at));
    ASSERT_EQ(lines.size(), opened);
    // The time of day, where it came from, and the line of tacto.exe --trace.
    const std::string first = lines[0];
    ASSERT_GT(first.size(), 12u);
    for (size_t i : {2, 5}) EXPECT_EQ(first[i], ':') << first;
    EXPECT_EQ(first[8], '.') << first;
    EXPECT_EQ(
        first.substr(12),
        "  Device  request  GetVersion  function 0x901  code 0xD8262404  input 18 bytes: 00 00 "
        "00 00 00 "
        "00 00 00 00 00 00 00 00 00 00 00 00 00  output 16 bytes  -> done");
    EXPECT_NE(saved.find("Settings  request  ReadRegDw  function 0x978  code 0xD82625E0  input 22 "
                         "bytes: "
                         "00 00 01 00 00 00 03 00 00 00 00 00 00 00 &\"VxdLoaded\" 00 00 00 00  "
                         "output 4 bytes  -> error 2: the value is not stored there"),
              std::string::npos);

    // Copy takes every request when none is chosen: the same text.
    panel->Click(TACTO_PAGE_REQUESTS, IDC_COPY);
    EXPECT_EQ(panel->Text(TACTO_PAGE_REQUESTS, IDC_STATUS), L"Copied every request");
    EXPECT_EQ(Narrow(ClipboardText()), saved);

    panel->Click(TACTO_PAGE_REQUESTS, IDC_CLEAR_REQUESTS);
    EXPECT_EQ(panel->Rows(list), 0);
}

// The controls of a page that take the focus: shown, enabled, tab stops.
std::vector<HWND> TabStops(HWND page) {
    std::vector<HWND> stops;
    // Walks the page's direct children in sibling order, which is also the order Tab follows.
    for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const LONG style = GetWindowLongW(child, GWL_STYLE);
        if ((style & WS_TABSTOP) && IsWindowVisible(child) && IsWindowEnabled(child))
            stops.push_back(child);
    }
    return stops;
}

// The mnemonic of a control's text, or 0.
wchar_t MnemonicOf(const std::wstring& text) {
    // "&&" stands for a plain ampersand, so both characters are passed over: "A && &B" gives b. A
    // lone & at the end gives nothing. The letter is lowered because Alt+P and Alt+p are the same
    // key to the user.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == L'&') {
            if (text[i + 1] != L'&') return wchar_t(std::towlower(text[i + 1]));
            ++i;
        }
    }
    return 0;
}

// On each page, goes once round with Tab and checks that no control is left out, then checks that
// mnemonics do not clash and that a label's leads to its control.
TEST_F(PanelTest, TheKeyboardReachesEveryControl) {
    auto panel = Open();
    // The operations page with an operation chosen: its argument rows are shown.
    panel->SetText(TACTO_PAGE_OPERATIONS, IDC_FIND, L"GetVersion");
    for (int page = 0; page < TACTO_PAGES; ++page) {
        HWND window = panel->Page(page);
        // Taken after the page has been brought up: children of a hidden page do not count as
        // visible, and the list would be empty.
        std::vector<HWND> wanted = TabStops(window);
        // The sheet's own button and its tabs are in the same round as the page's controls, so
        // they count towards its length.
        wanted.push_back(GetDlgItem(panel->sheet(), IDCANCEL));
        wanted.push_back(GetDlgItem(panel->sheet(), 0x3020));  // the tabs
        // Tab into the page (a page chosen by a message leaves the focus where it was), then
        // once round: every control of the page and the sheet's, none keeping the focus.
        const auto press_tab = [&] {
            // The focus moves in another process, so the key is followed by a wait for a change.
            // If Tab is stuck, the wait ends after two seconds with the same control, and the
            // missing ones are reported below.
            HWND before = panel->Focus();
            panel->Key(before ? before : window, VK_TAB);
            panel->WaitFor([&] { return panel->Focus() != before; }, 2000);
            return panel->Focus();
        };
        // The bound keeps a page that Tab cannot enter from looping for ever; the checks that
        // follow then fail.
        for (int press = 0; press < 40 && !IsChild(window, panel->Focus()); ++press) press_tab();
        std::vector<HWND> reached;
        // As many presses as there are stops: in a full round each is met once. A control that
        // keeps the focus, or an extra stop, uses up a press and leaves another control unreached.
        for (size_t press = 0; press < wanted.size(); ++press) reached.push_back(press_tab());
        for (HWND control : wanted) {
            EXPECT_NE(std::find(reached.begin(), reached.end(), control), reached.end())
                << "page " << page << ": Tab never reaches control " << GetDlgCtrlID(control)
                << " (" << Narrow(panel->Text(control)) << ")";
        }

        // Each mnemonic once on a page; a label's takes the focus to the control after it.
        std::vector<wchar_t> letters;
        for (HWND child = GetWindow(window, GW_CHILD); child;
             child = GetWindow(child, GW_HWNDNEXT)) {
            if (!IsWindowVisible(child)) continue;
            const std::wstring text = panel->Text(child);
            const wchar_t letter = MnemonicOf(text);
            if (!letter) continue;
            EXPECT_EQ(std::count(letters.begin(), letters.end(), letter), 0)
                << "page " << page << ": the mnemonic " << char(letter) << " twice";
            letters.push_back(letter);
            wchar_t name[16] = L"";
            GetClassNameW(child, name, 16);
            // Just labels are tried out. The mnemonic of a button would press it and set the page
            // to work.
            if (lstrcmpiW(name, L"Static") != 0) continue;
            HWND next = GetWindow(child, GW_HWNDNEXT);
            // Passes over siblings that are not tab stops, since a label's mnemonic gives the
            // focus to the next control that can take it.
            while (next && !(GetWindowLongW(next, GWL_STYLE) & WS_TABSTOP))
                next = GetWindow(next, GW_HWNDNEXT);
            panel->Mnemonic(panel->Focus(), letter);
            EXPECT_TRUE(panel->WaitFor([&] { return panel->Focus() == next; }, 2000))
                << "page " << page << ": Alt+" << char(letter) << " (" << Narrow(text)
                << ") does not reach the control after it";
        }
    }
}

TEST_F(PanelTest, AsksTheDriverAndTheOnOffUtilityOnlyWhenAsked) {
    struct Case {
        const char* name;
        bool utility;
        const wchar_t* row;
    };
    const Case cases[] = {
        {"with the utility", true,
         L"on/off state 0 (the driver's own value); the on/off utility's answer 5"},
        {"without it", false,
         L"on/off state 0 (the driver's own value); the on/off utility's answer none: the on/off "
         L"utility is not running (no window of class \"Nuvola\")"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Peer> utility;
        if (c.utility) {
            utility = std::make_unique<Peer>("nuvola_window", "5 60000");
            ASSERT_NE(utility->window(TACTO_ONOFF_UTILITY_CLASS, kToolTimeoutMs), nullptr);
        }
        auto panel = Open();
        HWND device = panel->Control(TACTO_PAGE_DEVICE, IDC_DEVICE_LIST);
        const int row = panel->FindRow(device, L"touchpad on/off");
        EXPECT_EQ(panel->Cell(device, row, 1).rfind(L"not asked", 0), 0u) << c.name;
        Logged();
        panel->Click(TACTO_PAGE_DEVICE, IDC_ASK_ONOFF);
        ASSERT_TRUE(panel->WaitReady());
        // GetTouchPadDisable and GetTPOnOffStatus: one request each, of one function.
        EXPECT_EQ(WhatWasSent(Logged()),
                  (std::vector<Sent>{{0xD826266C, {}, 4, 0, u""}, {0xD826266C, {}, 4, 0, u""}}))
            << c.name;
        EXPECT_EQ(panel->Cell(device, row, 1), c.row) << c.name;
    }
}

TEST_F(PanelTest, AnswersWhileARequestIsRetriedAndSaysWhatItDoes) {
    auto panel = Open();
    // The device type is asked again and again while the bus is being reset: seconds.
    Driver().fail(ERROR_BUS_RESET, 12);
    // The driver now fails twelve times with a bus reset, so this reading goes on while the looks
    // below are taken.
    panel->Click(TACTO_PAGE_DEVICE, IDC_REFRESH);
    HWND busy = GetDlgItem(panel->sheet(), IDC_BUSY);
    for (int look = 0; look < 5; ++look) {
        wchar_t text[64] = L"";
        DWORD_PTR copied = 0;
        const DWORD start = GetTickCount();
        // WM_GETTEXT is answered by the thread that owns the window, so an answer in time shows
        // that the panel handles messages while the request is retried. A result of 0 means a
        // timeout or a failure.
        ASSERT_NE(SendMessageTimeoutW(busy, WM_GETTEXT, 64, reinterpret_cast<LPARAM>(text),
                                      SMTO_ABORTIFHUNG, 200, &copied),
                  0)
            << "the window did not answer";
        // The unsigned difference stays right even if the tick count wraps between the two calls.
        EXPECT_LT(GetTickCount() - start, 200u);
        EXPECT_EQ(std::wstring(text), L"Reading the device...");
        Sleep(100);
    }
    // The failures run out and the reading ends well: the row below shows the device type, not an
    // error.
    ASSERT_TRUE(panel->WaitReady());
    HWND device = panel->Control(TACTO_PAGE_DEVICE, IDC_DEVICE_LIST);
    EXPECT_EQ(panel->Cell(device, 1, 0), L"device type");
    EXPECT_EQ(panel->Cell(device, 1, 1), L"word 0: 3, word 1: 1");

    // Closed while the driver is asked again and again: the window goes at once, the process
    // when the request is done.
    Driver().fail(ERROR_BUS_RESET, 25);
    panel->Click(TACTO_PAGE_DEVICE, IDC_REFRESH);
    // Kept before Close, to ask afterwards whether that window is gone.
    const HWND sheet = panel->sheet();
    EXPECT_EQ(panel->Close(), 0u);
    EXPECT_FALSE(IsWindow(sheet));
}

// The requests of the panel's process that the driver logged, in `records`.
size_t FromPanel(const std::vector<DriverRecord>& records, const PanelWindow& panel) {
    return size_t(std::count_if(records.begin(), records.end(),
                                [&](const DriverRecord& r) { return r.process == panel.id(); }));
}

TEST_F(PanelTest, LiveClearedWhilePollingListsEveryNextAnswer) {
    auto panel = Open();
    HWND changes = panel->Control(TACTO_PAGE_LIVE, IDC_CHANGES);
    panel->SetText(TACTO_PAGE_LIVE, IDC_INTERVAL, L"20");
    panel->Click(TACTO_PAGE_LIVE, IDC_START_PAUSE);
    ASSERT_TRUE(panel->WaitFor([&] { return panel->Rows(changes) >= 3; }));
    panel->Click(TACTO_PAGE_LIVE, IDC_CLEAR_CHANGES);
    EXPECT_EQ(panel->Text(TACTO_PAGE_LIVE, IDC_STATUS),
              L"Cleared: every query's next answer is listed again");
    // The polls go on, and their first answers are listed again.
    ASSERT_TRUE(panel->WaitFor([&] { return panel->Rows(changes) >= 3; }))
        << "nothing listed after Clear";
    EXPECT_EQ(panel->Column(changes, 2),
              (std::vector<std::wstring>{L"1", L"1 0 0 0", L"3472 2928 0 0"}));
    panel->Click(TACTO_PAGE_LIVE, IDC_START_PAUSE);
}

// A poll whose requests are done when Pause stops the polling: every request still reaches
// the requests page. The panel's window is held (in the device page's Copy) while the pause
// and then the polls' results come in, so that the window takes them in that order.
TEST_F(PanelTest, ListsTheRequestsOfAPollInFlightWhenPaused) {
    ClipboardHold hold;
    ASSERT_TRUE(hold.owns());
    auto panel = Open();
    HWND requests = panel->Control(TACTO_PAGE_REQUESTS, IDC_REQUEST_LIST);
    HWND device = panel->PageWindow(TACTO_PAGE_DEVICE);
    HWND live = panel->PageWindow(TACTO_PAGE_LIVE);
    const int listed = panel->Rows(requests);
    Logged();
    panel->SetText(TACTO_PAGE_LIVE, IDC_INTERVAL, L"10");
    panel->Click(TACTO_PAGE_LIVE, IDC_START_PAUSE);
    ASSERT_TRUE(panel->WaitFor([&] { return FromPanel(logged_, *panel) >= 3; }));
    // As the buttons tell their pages: Copy, which waits for the clipboard; then Pause.
    PostMessageW(device, WM_COMMAND, MAKEWPARAM(IDC_COPY_DEVICE, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(device, IDC_COPY_DEVICE)));
    ASSERT_TRUE(hold.WaitHeld());
    PostMessageW(live, WM_COMMAND, MAKEWPARAM(IDC_START_PAUSE, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(live, IDC_START_PAUSE)));
    const size_t before = FromPanel(logged_, *panel);
    // Polls go on meanwhile, on the worker: their results wait behind the pause.
    const DWORD start = GetTickCount();
    while (FromPanel(logged_, *panel) < before + 6 && GetTickCount() - start < 4000) {
        Drain();
        Sleep(1);
    }
    EXPECT_GE(FromPanel(logged_, *panel), before + 6) << "the worker did not poll meanwhile";
    hold.Release();
    EXPECT_TRUE(panel->WaitFor([&] {
        Drain();
        return size_t(panel->Rows(requests) - listed) == FromPanel(logged_, *panel);
    })) << panel->Rows(requests) - listed
        << " listed of " << FromPanel(logged_, *panel) << " sent";
    EXPECT_EQ(panel->Text(TACTO_PAGE_LIVE, IDC_START_PAUSE), L"&Start");
}

TEST_F(PanelTest, TheOperationsFormFollowsTheChosenOperation) {
    auto panel = Open();
    // Enter in an argument calls.
    panel->SetText(TACTO_PAGE_OPERATIONS, IDC_FIND, L"Kovo_SetSensitivity");
    panel->SetText(TACTO_PAGE_OPERATIONS, IDC_ARG + 1, L"0x1234");
    Logged();
    panel->Key(panel->Control(TACTO_PAGE_OPERATIONS, IDC_ARG + 1), VK_RETURN);
    EXPECT_TRUE(panel->WaitFor([&] {
        return panel->Text(TACTO_PAGE_OPERATIONS, IDC_RESULT)
                   .rfind(L"Kovo_SetSensitivity(legacyDevice=0x00000000, value=0x00001234)", 0) ==
               0;
    })) << Narrow(panel->Text(TACTO_PAGE_OPERATIONS, IDC_RESULT));
    ASSERT_TRUE(panel->WaitReady());
    EXPECT_EQ(WhatWasSent(Logged()),
              (std::vector<Sent>{{0xD826242C, framed(le16({0x1234})), 2, 0, u""}}));

    // A name that no operation holds: the form and the result of the one before are gone.
    panel->SetText(TACTO_PAGE_OPERATIONS, IDC_FIND, L"nosuchoperation");
    EXPECT_EQ(panel->Text(TACTO_PAGE_OPERATIONS, IDC_STATUS),
              L"No operation's name holds \"nosuchoperation\"");
    EXPECT_EQ(panel->Text(TACTO_PAGE_OPERATIONS, IDC_OPERATION_TITLE), L"No operation chosen");
    EXPECT_EQ(panel->Text(TACTO_PAGE_OPERATIONS, IDC_RESULT), L"");
    EXPECT_FALSE(IsWindowEnabled(panel->Control(TACTO_PAGE_OPERATIONS, IDC_CALL)));
    for (int row = 0; row < TACTO_ARG_ROWS; ++row)
        EXPECT_FALSE(IsWindowVisible(panel->Control(TACTO_PAGE_OPERATIONS, IDC_ARG + row)));
    panel->Key(panel->Control(TACTO_PAGE_OPERATIONS, IDC_FIND), VK_RETURN);
    ASSERT_TRUE(panel->WaitReady());
    EXPECT_EQ(Logged().size(), 0u);
}

TEST_F(PanelTest, AsksBeforeClosingWithAnEditNotApplied) {
    auto panel = Open();
    ASSERT_TRUE(panel->EditSetting(137, L"5"));
    HWND sheet = panel->sheet();
    struct Way {
        const char* name;
        std::function<void()> close;
    };
    const Way ways[] = {
        {"Escape", [&] { panel->Key(panel->Focus(), VK_ESCAPE); }},
        {"Close", [&] { PostMessageW(GetDlgItem(sheet, IDCANCEL), BM_CLICK, 0, 0); }},
        {"the window's close box", [&] { panel->PostClose(); }},
    };
    for (const Way& way : ways) {
        way.close();
        HWND question = panel->Dialog(L"Tacto Panel");
        ASSERT_NE(question, nullptr) << way.name << ": closed without a question";
        EXPECT_NE(panel->Text(GetDlgItem(question, 0xFFFF))
                      .find(L"Settings: 1 edited value is not applied."),
                  std::wstring::npos)
            << way.name;
        PostMessageW(question, WM_COMMAND, IDNO, 0);
        EXPECT_TRUE(panel->WaitFor([&] { return !IsWindow(question); })) << way.name;
        EXPECT_TRUE(panel->WaitReady()) << way.name << ": the panel did not stay";
        EXPECT_TRUE(IsWindowVisible(sheet)) << way.name;
        EXPECT_EQ(panel->Dialog(L"Tacto Panel", 500), nullptr) << way.name << ": asked twice";
    }
    EXPECT_EQ(SettingCell(*panel, 137, kValue), L"5 (edited)");
    Logged();
    panel->PostClose();
    HWND question = panel->Dialog(L"Tacto Panel");
    ASSERT_NE(question, nullptr);
    PostMessageW(question, WM_COMMAND, IDYES, 0);
    EXPECT_EQ(panel->Finish(), 0u);
    EXPECT_EQ(ClassKeyWrites(Logged()).size(), 0u) << "closing wrote the edit";
}

TEST_F(PanelTest, AWorkerThatDoesNotEndInTimeIsNoSuccess) {
    auto panel = Open();
    // Both device type queries retried 25 times while the bus is reset: 10 s, more than the
    // 8 s that closing waits.
    Driver().fail(ERROR_BUS_RESET, 60);
    panel->Click(TACTO_PAGE_DEVICE, IDC_REFRESH);
    panel->PostClose();
    EXPECT_EQ(panel->Finish(30000), 3u);
    EXPECT_NE(panel->Output().find("tacto-panel: a request still ran 8 s after the window "
                                   "closed; the panel ended without waiting for it"),
              std::string::npos)
        << panel->Output();
}

TEST_F(PanelTest, APageChangeTakesTheKeyboardAlong) {
    auto panel = Open();
    HWND device = panel->Page(TACTO_PAGE_DEVICE);
    // Tab once, into the device page.
    panel->Key(panel->Focus() ? panel->Focus() : device, VK_TAB);
    ASSERT_TRUE(panel->WaitFor([&] { return IsChild(device, panel->Focus()); }));
    HWND left = panel->Focus();
    HWND settings = panel->Page(TACTO_PAGE_SETTINGS);
    EXPECT_TRUE(panel->WaitFor([&] {
        return IsChild(settings, panel->Focus()) && IsWindowVisible(panel->Focus());
    })) << "the focus stayed on control "
        << GetDlgCtrlID(panel->Focus());
    // A key for the hidden page's control (typed before the focus moved) goes to the page shown;
    // the window answers.
    panel->Type(left, L"x");
    panel->Key(left, VK_TAB);
    DWORD_PTR answer = 0;
    ASSERT_NE(SendMessageTimeoutW(panel->sheet(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer),
              0)
        << "the window does not answer";
    EXPECT_TRUE(IsChild(settings, panel->Focus()));
    // Space for the hidden Refresh button does not press it.
    Logged();
    panel->Key(GetDlgItem(device, IDC_REFRESH), VK_SPACE);
    EXPECT_TRUE(panel->WaitReady());
    EXPECT_EQ(Logged().size(), 0u) << "a key pressed the hidden Refresh button";

    // A file name that makes a path beyond MAX_PATH in the save dialog: refused with the reason
    // before the dialog takes it, the panel unharmed.
    const std::wstring folder = TestFile(std::wstring(150, L'd').c_str());
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring path = folder + L"\\" + std::wstring(150, L'r') + L".txt";
    ASSERT_GT(path.size(), size_t(MAX_PATH));
    panel->PostClick(TACTO_PAGE_REQUESTS, IDC_SAVE_REQUESTS);
    HWND save = panel->Dialog(L"Save As");
    ASSERT_NE(save, nullptr);
    SendMessageW(GetDlgItem(save, 1148), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    PostMessageW(save, WM_COMMAND, IDOK, 0);
    HWND refusal = panel->Dialog(L"Tacto Panel");
    ASSERT_NE(refusal, nullptr) << "no reason given";
    EXPECT_NE(
        panel->Text(GetDlgItem(refusal, 0xFFFF))
            .find(L"The name is too long: with its folder it makes a path of " +
                  std::to_wstring(path.size()) + L" characters, and a path takes at most 259"),
        std::wstring::npos)
        << Narrow(panel->Text(GetDlgItem(refusal, 0xFFFF)));
    PostMessageW(refusal, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(panel->WaitFor([&] { return !IsWindow(refusal); }));
    EXPECT_TRUE(IsWindow(save)) << "the dialog took the name";
    PostMessageW(save, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(panel->WaitFor([&] { return !IsWindow(save); }));
    EXPECT_TRUE(panel->WaitReady());
    RemoveDirectoryW(folder.c_str());
}

TEST_F(PanelTest, TheRequestsFollowTheNewestAndFilterByOperation) {
    auto panel = Open();
    HWND list = panel->Control(TACTO_PAGE_REQUESTS, IDC_REQUEST_LIST);
    // The rows first: the list was scrolled to its last row by the time it had them, and it
    // only scrolls further down later.
    const auto shown_last = [&] {
        const int rows_now = panel->Rows(list);
        const int top = int(SendMessageW(list, LVM_GETTOPINDEX, 0, 0));
        const int page = int(SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0));
        return top + page >= rows_now;
    };
    EXPECT_TRUE(shown_last()) << "the newest request of the opening is not in sight";
    panel->SetText(TACTO_PAGE_LIVE, IDC_INTERVAL, L"10");
    panel->Click(TACTO_PAGE_LIVE, IDC_START_PAUSE);
    panel->Page(TACTO_PAGE_REQUESTS);
    int rows = panel->Rows(list);
    ASSERT_TRUE(panel->WaitFor([&] { return panel->Rows(list) >= rows + 30; }));
    EXPECT_TRUE(shown_last());
    // Scrolled away by the user: the list stays where they are.
    SendMessageW(list, LVM_ENSUREVISIBLE, 0, FALSE);
    rows = panel->Rows(list);
    ASSERT_TRUE(panel->WaitFor([&] { return panel->Rows(list) >= rows + 30; }));
    EXPECT_EQ(SendMessageW(list, LVM_GETTOPINDEX, 0, 0), 0);
    panel->Click(TACTO_PAGE_LIVE, IDC_START_PAUSE);
    ASSERT_TRUE(panel->WaitReady());

    // The requests of one operation, as the user chooses it under Operation.
    HWND filter = panel->Control(TACTO_PAGE_REQUESTS, IDC_REQUEST_FILTER);
    // Wine carries the text of this message to the panel's process itself.
    const LRESULT at = SendMessageW(filter, CB_FINDSTRINGEXACT, WPARAM(-1),
                                    reinterpret_cast<LPARAM>(L"GetVersion"));
    ASSERT_GT(at, 0) << "GetVersion is not offered";
    SendMessageW(filter, CB_SETCURSEL, WPARAM(at), 0);
    SendMessageW(GetParent(filter), WM_COMMAND, MAKEWPARAM(IDC_REQUEST_FILTER, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(filter));
    ASSERT_EQ(panel->Rows(list), 1);
    EXPECT_EQ(panel->Cell(list, 0, 2), L"GetVersion");
    const std::wstring said = panel->Text(TACTO_PAGE_REQUESTS, IDC_STATUS);
    EXPECT_EQ(said.rfind(L"1 of ", 0), 0u) << Narrow(said);
    EXPECT_NE(said.find(L" requests shown, those of GetVersion"), std::wstring::npos)
        << Narrow(said);
    panel->Click(TACTO_PAGE_REQUESTS, IDC_COPY);
    const std::wstring copied = ClipboardText();
    EXPECT_EQ(std::count(copied.begin(), copied.end(), L'\n'), 1) << Narrow(copied);
    EXPECT_NE(copied.find(L"function 0x901"), std::wstring::npos) << Narrow(copied);
}

TEST_F(PanelTest, TheDevicePageCopiesAsTextForATicket) {
    auto panel = Open();
    panel->Click(TACTO_PAGE_DEVICE, IDC_COPY_DEVICE);
    EXPECT_EQ(panel->Text(TACTO_PAGE_DEVICE, IDC_STATUS),
              L"Copied every row, as text for a ticket");
    const std::wstring text = ClipboardText();
    EXPECT_EQ(text.rfind(L"The driver is loaded: \\\\.\\Pdfiltr opens.", 0), 0u) << Narrow(text);
    for (const wchar_t* line :
         {L"\r\ndriver version: 8.2.1040.0\r\n", L"\r\ndevice type: word 0: 3, word 1: 1\r\n",
          L"\r\ncapabilities: Size 92, word 1: 31, word 2: 1472, word 3: 5472, word 4: 1408, "
          L"word 5: 4448, word 6: 255, word 7: 3, word 8: 5, words 9 to 22: 0\r\n"})
        EXPECT_NE(text.find(line), std::wstring::npos) << Narrow(line) << " in\n" << Narrow(text);
}

}  // namespace
}  // namespace tacto_wine

// Drives Tacto Panel through the states that scripts/panel-screenshots.sh takes a picture of,
// against the simulated filter driver:
//   panel_pilot FOLDER
// Before each picture it writes FOLDER\NAME.ready and waits for FOLDER\NAME.taken, which the
// script writes once it has the picture. The pages: device, settings, operations, live,
// requests. Exit status 0 when every step was done.
#include <windows.h>
// after windows.h, which it needs
#include <commctrl.h>

#include <cstdio>
#include <string>

#include "common/wire_bytes.h"
#include "driver_client.h"
#include "panel_window.h"

namespace {

using namespace tacto_wine;

constexpr DWORD kPictureTimeoutMs = 60000;

bool Picture(const std::wstring& folder, const wchar_t* name) {
    const std::wstring ready = folder + L"\\" + name + L".ready";
    const std::wstring taken = folder + L"\\" + name + L".taken";
    DeleteFileW(taken.c_str());
    HANDLE file = CreateFileW(ready.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    const DWORD start = GetTickCount();
    while (GetFileAttributesW(taken.c_str()) == INVALID_FILE_ATTRIBUTES) {
        if (GetTickCount() - start > kPictureTimeoutMs) return false;
        Sleep(50);
    }
    return true;
}

bool Fail(const char* step) {
    std::fprintf(stderr, "panel_pilot: %s\n", step);
    return false;
}

bool Pilot(const std::wstring& folder) {
    // The on/off utility answers 5; the per-user key holds SnapTo.
    Peer utility("nuvola_window", "5 600000");
    ScopedPadrixValue snap_to("SnapTo", 1, HKEY_CURRENT_USER);
    Driver().reset();
    PanelWindow panel([] { Driver().requests(); });
    if (!panel.shown() || !panel.WaitReady()) return Fail("the panel did not show");

    panel.Click(TACTO_PAGE_DEVICE, IDC_ASK_ONOFF);
    if (!panel.WaitReady() || !Picture(folder, L"device")) return Fail("device");

    if (!panel.EditSetting(145, L"7") || !panel.EditSetting(116, L"2"))
        return Fail("settings: edit");
    panel.Click(TACTO_PAGE_SETTINGS, IDC_APPLY);
    if (!panel.WaitReady()) return Fail("settings: apply");
    if (!panel.EditSetting(137, L"4")) return Fail("settings: edit");
    // The list shows the applied rows and the one edited since.
    ListView_EnsureVisible(panel.Control(TACTO_PAGE_SETTINGS, IDC_SETTINGS_LIST), 30, FALSE);
    if (!Picture(folder, L"settings")) return Fail("settings");

    panel.SetText(TACTO_PAGE_OPERATIONS, IDC_FIND, L"GetDevCaps");
    panel.Click(TACTO_PAGE_OPERATIONS, IDC_CALL);
    if (!panel.WaitReady() || !Picture(folder, L"operations")) return Fail("operations");

    // The touchpad's status goes to 0 and back a few times while the page polls.
    panel.Click(TACTO_PAGE_LIVE, IDC_START_PAUSE);
    for (int i = 0; i < 10; ++i) {
        Sleep(700);
        Driver().reply(tacto_bytes::le32({DWORD(i % 3 == 0 ? 0 : 1)}));
    }
    Sleep(1500);
    if (!Picture(folder, L"live")) return Fail("live");
    panel.Click(TACTO_PAGE_LIVE, IDC_START_PAUSE);

    panel.Page(TACTO_PAGE_REQUESTS);
    if (!panel.WaitReady() || !Picture(folder, L"requests")) return Fail("requests");
    return panel.Close() == 0 || Fail("the panel did not close");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: panel_pilot FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    return Pilot(std::wstring(folder.begin(), folder.end())) ? 0 : 1;
}

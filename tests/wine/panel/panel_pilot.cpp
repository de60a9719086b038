// Drives Tacto Panel through the states that scripts/panel-screenshots.sh takes a picture of,
// against the simulated filter driver:
//   panel_pilot FOLDER
// Before each picture it writes FOLDER\NAME.ready and waits for FOLDER\NAME.taken, which the
// script writes once it has the picture. The pictures are the pages' of pages.inc, in its order,
// each named as its row names it. Exit status 0 when every step was done.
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

bool Take(const std::wstring& folder, const wchar_t* name) {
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

// The state that the page's picture shows, made on the page; false when a step failed.
bool Prepare(PanelWindow& panel, int page) {
    switch (page) {
        case TACTO_PAGE_DEVICE:
            panel.Click(TACTO_PAGE_DEVICE, IDC_ASK_ONOFF);
            if (!panel.WaitReady()) return Fail("device");
            // The capabilities' row chosen: its details line shows what its cell cuts off.
            panel.ChooseRow(panel.Control(TACTO_PAGE_DEVICE, IDC_DEVICE_LIST), 4);
            return true;
        case TACTO_PAGE_SETTINGS:
            if (!panel.EditSetting(145, L"7") || !panel.EditSetting(116, L"2"))
                return Fail("settings: edit");
            panel.Click(TACTO_PAGE_SETTINGS, IDC_APPLY);
            if (!panel.WaitReady()) return Fail("settings: apply");
            if (!panel.EditSetting(137, L"4")) return Fail("settings: edit");
            // The list shows the applied rows and the one edited since.
            ListView_EnsureVisible(panel.Control(TACTO_PAGE_SETTINGS, IDC_SETTINGS_LIST), 30,
                                   FALSE);
            return true;
        case TACTO_PAGE_OPERATIONS:
            // The form of the most arguments first, then one of a single block: nothing of the
            // first may stay drawn.
            panel.SetText(TACTO_PAGE_OPERATIONS, IDC_FIND, L"SetCoordinateMode");
            panel.SetText(TACTO_PAGE_OPERATIONS, IDC_FIND, L"GetDevCaps");
            panel.Click(TACTO_PAGE_OPERATIONS, IDC_CALL);
            return panel.WaitReady() || Fail("operations");
        case TACTO_PAGE_LIVE:
            // The touchpad's status goes to 0 and back a few times while the page polls.
            panel.Click(TACTO_PAGE_LIVE, IDC_START_PAUSE);
            for (int i = 0; i < 10; ++i) {
                Sleep(700);
                Driver().reply(tacto_bytes::le32({DWORD(i % 3 == 0 ? 0 : 1)}));
            }
            Sleep(1500);
            return true;
        case TACTO_PAGE_REQUESTS:
            // A settings read chosen, whole in the details line.
            panel.Page(page);
            panel.ChooseRow(panel.Control(TACTO_PAGE_REQUESTS, IDC_REQUEST_LIST), 12);
            return true;
        default:
            panel.Page(page);
            return panel.WaitReady() || Fail("a page");
    }
}

// What a page leaves behind once its picture is taken.
void Leave(PanelWindow& panel, int page) {
    if (page == TACTO_PAGE_LIVE) panel.Click(TACTO_PAGE_LIVE, IDC_START_PAUSE);
    // The value edited for the picture: dropped, so that closing asks nothing.
    if (page == TACTO_PAGE_SETTINGS) panel.Click(TACTO_PAGE_SETTINGS, IDC_RELOAD);
}

struct Picture {
    int page;
    const wchar_t* name;
};
const Picture kPictures[] = {
#define TACTO_PAGE_ROW(id, picture, title, template_id, page_class) {TACTO_PAGE_##id, L## #picture},
#include "pages.inc"
#undef TACTO_PAGE_ROW
};

bool Pilot(const std::wstring& folder) {
    // The on/off utility answers 5; the per-user key holds SnapTo.
    Peer utility("nuvola_window", "5 600000");
    ScopedPadrixValue snap_to("SnapTo", 1, HKEY_CURRENT_USER);
    Driver().reset();
    PanelWindow panel([] { Driver().requests(); });
    if (!panel.shown() || !panel.WaitReady()) return Fail("the panel did not show");
    for (const Picture& picture : kPictures) {
        if (!Prepare(panel, picture.page)) return false;
        panel.Page(picture.page);
        if (!panel.WaitReady() || !Take(folder, picture.name)) return Fail("a picture");
        Leave(panel, picture.page);
    }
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

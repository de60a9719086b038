// Tacto Panel's window as a person sizes it: every page lays its controls out to the window's
// size, none outside its page and none over another, from the smallest size on, and again for
// another DPI; what a narrow cell cuts off, its page's details line shows whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "panel_window.h"
// after windows.h, which it needs
#include <commctrl.h>

namespace tacto_wine {
namespace {

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// What is wrong with a page's layout: a shown control outside the page, two that overlap, a
// list whose columns go past its edge.
std::vector<std::string> LayoutProblems(HWND page) {
    std::vector<std::string> problems;
    RECT client;
    GetClientRect(page, &client);
    std::vector<HWND> shown;
    for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child)) continue;
        const RECT place = PlaceOf(child);
        std::ostringstream name;
        name << "control " << GetDlgCtrlID(child);
        if (place.left < 0 || place.top < 0 || place.right > client.right ||
            place.bottom > client.bottom || place.right <= place.left ||
            place.bottom <= place.top) {
            std::ostringstream problem;
            problem << name.str() << " at " << place.left << "," << place.top << " to "
                    << place.right << "," << place.bottom << ", the page " << client.right << "x"
                    << client.bottom;
            problems.push_back(problem.str());
        }
        for (HWND other : shown) {
            RECT both, other_place = PlaceOf(other);
            if (IntersectRect(&both, &place, &other_place)) {
                std::ostringstream problem;
                problem << name.str() << " over control " << GetDlgCtrlID(other);
                problems.push_back(problem.str());
            }
        }
        shown.push_back(child);
        wchar_t kind[32] = L"";
        GetClassNameW(child, kind, 32);
        if (lstrcmpW(kind, L"SysListView32") == 0) {
            RECT list;
            GetClientRect(child, &list);
            HWND header = reinterpret_cast<HWND>(SendMessageW(child, LVM_GETHEADER, 0, 0));
            int across = 0;
            const int columns = int(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
            for (int c = 0; c < columns; ++c)
                across += int(SendMessageW(child, LVM_GETCOLUMNWIDTH, WPARAM(c), 0));
            if (across > list.right) {
                std::ostringstream problem;
                problem << name.str() << ": its columns take " << across << " of " << list.right;
                problems.push_back(problem.str());
            }
        }
    }
    return problems;
}

// Every page at the sheet's size now, each shown in turn.
void ExpectEveryPageLaidOut(PanelWindow& panel, const std::string& when) {
    for (int page = 0; page < TACTO_PAGES; ++page) {
        HWND window = panel.Page(page);
        for (const auto& problem : LayoutProblems(window))
            ADD_FAILURE() << when << ", page " << page << ": " << problem;
        // The page inside the sheet, beside the sheet's own controls.
        RECT sheet, place = PlaceOf(window), close = PlaceOf(GetDlgItem(panel.sheet(), IDCANCEL));
        GetClientRect(panel.sheet(), &sheet);
        RECT both;
        EXPECT_LE(place.right, sheet.right) << when << ", page " << page;
        EXPECT_LE(close.bottom, sheet.bottom) << when;
        EXPECT_FALSE(IntersectRect(&both, &place, &close)) << when << ", page " << page;
    }
}

SIZE SizeOf(HWND window) {
    RECT place;
    GetWindowRect(window, &place);
    return {place.right - place.left, place.bottom - place.top};
}

void Resize(HWND sheet, int width, int height) {
    SetWindowPos(sheet, nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
}

TEST(PanelLayoutTest, EveryPageFitsTheWindowAtEverySize) {
    PanelWindow panel;
    ASSERT_TRUE(panel.WaitReady());
    // The operations page with the most argument rows that an operation takes.
    panel.SetText(TACTO_PAGE_OPERATIONS, IDC_FIND, L"SetCoordinateMode");
    int shown = 0;
    for (int row = 0; row < TACTO_ARG_ROWS; ++row)
        shown += IsWindowVisible(panel.Control(TACTO_PAGE_OPERATIONS, IDC_ARG + row));
    EXPECT_EQ(shown, 7);
    const SIZE first = SizeOf(panel.sheet());
    ExpectEveryPageLaidOut(panel, "at first");
    // Smaller than its smallest size: the window keeps that.
    Resize(panel.sheet(), 100, 100);
    const SIZE smallest = SizeOf(panel.sheet());
    EXPECT_GT(smallest.cx, 100);
    EXPECT_GT(smallest.cy, 100);
    EXPECT_LE(smallest.cx, first.cx);
    EXPECT_LE(smallest.cy, first.cy);
    ExpectEveryPageLaidOut(panel, "at the smallest size");
    // Larger, as far as the screen goes.
    const int wide = std::min<int>(first.cx * 3 / 2, GetSystemMetrics(SM_CXSCREEN));
    const int high = std::min<int>(first.cy * 3 / 2, GetSystemMetrics(SM_CYSCREEN));
    Resize(panel.sheet(), wide, high);
    EXPECT_EQ(SizeOf(panel.sheet()).cx, wide);
    ExpectEveryPageLaidOut(panel, "larger");
    // Then the forms of fewer rows, each laid out anew.
    for (const wchar_t* operation : {L"GetVersion", L"GetDevCaps", L"GetTPOnOffStatus"}) {
        panel.SetText(TACTO_PAGE_OPERATIONS, IDC_FIND, operation);
        for (const auto& problem : LayoutProblems(panel.Page(TACTO_PAGE_OPERATIONS)))
            ADD_FAILURE() << Narrow(operation) << ": " << problem;
    }
}

TEST(PanelLayoutTest, LaysEveryPageOutAgainForAnotherDpi) {
    PanelWindow panel;
    ASSERT_TRUE(panel.WaitReady());
    HWND close = GetDlgItem(panel.sheet(), IDCANCEL);
    const RECT before = PlaceOf(close);
    const SIZE size = SizeOf(panel.sheet());
    // As Windows sends it when the window moves to a monitor of 112 DPI (the screen of this
    // prefix takes no larger window): the place it proposes.
    RECT proposed = {0, 0, size.cx * 7 / 6, size.cy * 7 / 6};
    panel.SendWithData(panel.sheet(), WM_DPICHANGED, MAKEWPARAM(112, 112), &proposed,
                       sizeof proposed);
    EXPECT_EQ(SizeOf(panel.sheet()).cx, proposed.right);
    const RECT after = PlaceOf(close);
    // The font grew with the DPI, and the buttons with it.
    EXPECT_GE((after.bottom - after.top) * 10, (before.bottom - before.top) * 11)
        << before.bottom - before.top << " px high before, " << after.bottom - after.top
        << " after";
    ExpectEveryPageLaidOut(panel, "at 112 DPI");
}

TEST(PanelLayoutTest, ACellCutOffShowsWholeInItsDetailsLine) {
    PanelWindow panel;
    ASSERT_TRUE(panel.WaitReady());
    struct Case {
        int page;
        int list;
        std::wstring first_cell;  // of the row chosen
    };
    for (const Case& c : {Case{TACTO_PAGE_DEVICE, IDC_DEVICE_LIST, L"library"},
                          Case{TACTO_PAGE_SETTINGS, IDC_SETTINGS_LIST, L"137"}}) {
        HWND list = panel.Control(c.page, c.list);
        const int row = panel.FindRow(list, c.first_cell);
        ASSERT_GE(row, 0) << Narrow(c.first_cell);
        panel.Page(c.page);
        panel.ChooseRow(list, row);
        const std::wstring details = panel.Text(c.page, IDC_DETAILS);
        // Every cell of the row, whole.
        HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
        for (int column = 0; column < int(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)); ++column) {
            const std::wstring cell = panel.Cell(list, row, column);
            EXPECT_NE(details.find(cell), std::wstring::npos)
                << Narrow(cell) << " not in " << Narrow(details);
        }
    }
    // Each family of the tree shows its whole name inside the tree.
    HWND tree = panel.Control(TACTO_PAGE_OPERATIONS, IDC_OPERATION_TREE);
    panel.Page(TACTO_PAGE_OPERATIONS);
    RECT inside;
    GetClientRect(tree, &inside);
    int families = 0;
    for (auto item = SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0); item;
         item = SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, item)) {
        RECT text = {};
        *reinterpret_cast<LPARAM*>(&text) = item;
        if (!panel.SendWithData(tree, TVM_GETITEMRECT, TRUE, &text, sizeof text)) continue;
        ++families;
        EXPECT_LE(text.right, inside.right) << "family " << families << " cut off";
    }
    EXPECT_GT(families, 10);
}

}  // namespace
}  // namespace tacto_wine

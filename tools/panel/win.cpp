#include "win.h"

#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>
#include <cwchar>

#include "resource.h"

namespace tacto_panel {
namespace {

// Units of the longest file name the file dialogs take: the longest path Windows has.
constexpr size_t kLongestFileName = 65536;
// The file dialog's name box, and the one of its older form.
constexpr int kNameBox = 0x47C;
constexpr int kOldNameBox = 0x480;

// The file dialog builds the whole path in a buffer of MAX_PATH units (Wine's writes past it),
// and the files take no longer path: a name that makes a longer path is refused with the reason
// before the dialog takes it.
LRESULT CALLBACK FileDialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                DWORD_PTR) {
    if (message == WM_COMMAND && LOWORD(wparam) == IDOK) {
        HWND box = GetDlgItem(dialog, kNameBox);
        if (!box) box = GetDlgItem(dialog, kOldNameBox);
        const std::wstring name = WindowText(box);
        wchar_t folder[MAX_PATH] = L"";
        SendMessageW(dialog, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(folder));
        const bool whole = name.size() > 1 && (name[1] == L':' || name.compare(0, 2, L"\\\\") == 0);
        const size_t length = whole ? name.size() : wcslen(folder) + 1 + name.size();
        if (length >= MAX_PATH) {
            const std::wstring why =
                L"The name is too long: with its folder it makes a path of " +
                std::to_wstring(length) + L" characters, and a path takes at most " +
                std::to_wstring(MAX_PATH - 1) + L". Choose a shorter name, or another folder.";
            MessageBoxW(dialog, why.c_str(), L"Tacto Panel", MB_OK | MB_ICONWARNING);
            return 0;
        }
    }
    if (message == WM_NCDESTROY) RemoveWindowSubclass(dialog, &FileDialogProc, 0);
    return DefSubclassProc(dialog, message, wparam, lparam);
}

// The hook of the dialog's own child window: it gives the dialog the check above.
UINT_PTR CALLBACK FileDialogHook(HWND child, UINT message, WPARAM, LPARAM) {
    if (message == WM_INITDIALOG) SetWindowSubclass(GetParent(child), &FileDialogProc, 0, 0);
    return 0;
}

}  // namespace

std::wstring Wide(const std::string& text) {
    // The conversion treats a length of zero as an error, so empty text is answered here.
    if (text.empty()) return L"";
    const int units = MultiByteToWideChar(CP_ACP, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring wide(size_t(units), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), int(text.size()), &wide[0], units);
    return wide;
}

bool ToAnsi(const std::wstring& text, std::string* ansi) {
    ansi->clear();
    if (text.empty()) return true;
    BOOL lossy = FALSE;
    // Without WC_NO_BEST_FIT_CHARS a character missing from the code page could turn into a
    // similar one, and the result would name another file; with it, the default character stands
    // in and sets `lossy`.
    const int bytes = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(),
                                          int(text.size()), nullptr, 0, nullptr, &lossy);
    if (lossy || bytes <= 0) return false;
    ansi->assign(size_t(bytes), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), int(text.size()), &(*ansi)[0],
                        bytes, nullptr, &lossy);
    return !lossy;
}

std::wstring WindowText(HWND window) {
    // The extra unit holds the terminator; the resize then cuts the string to the units really
    // copied.
    std::wstring text(size_t(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(size_t(GetWindowTextW(window, &text[0], int(text.size()))));
    return text;
}

void SetItemText(HWND dialog, int id, const std::wstring& text) {
    SetDlgItemTextW(dialog, id, text.c_str());
}

Units UnitsOf(HWND window) {
    Units units;
    HDC dc = GetDC(window);
    if (!dc) return units;
    // The font of its controls: a dialog keeps the one that it was made with, while its
    // controls take another (for another DPI).
    HWND control = GetWindow(window, GW_CHILD);
    HFONT font =
        reinterpret_cast<HFONT>(SendMessageW(control ? control : window, WM_GETFONT, 0, 0));
    if (!font) font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    HGDIOBJ old = SelectObject(dc, font);
    // The average of the letters, rounded, as the dialog manager takes it.
    static const wchar_t kLetters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE size;
    TEXTMETRICW metrics;
    if (GetTextExtentPoint32W(dc, kLetters, 52, &size) && GetTextMetricsW(dc, &metrics)) {
        units.x = std::max(1, int((size.cx / 26 + 1) / 2));
        units.y = std::max(1, int(metrics.tmHeight));
    }
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return units;
}

Layout::Layout(HWND page) : page_(page), units_(UnitsOf(page)) {
    RECT client;
    GetClientRect(page, &client);
    width_ = MulDiv(client.right, 4, units_.x);
    height_ = MulDiv(client.bottom, 8, units_.y);
}

Layout::~Layout() {
    RedrawWindow(page_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void Layout::Put(int id, int left, int top, int width, int height) const {
    SetWindowPos(GetDlgItem(page_, id), nullptr, units_.Across(left), units_.Down(top),
                 units_.Across(std::max(0, width)), units_.Down(std::max(0, height)),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

void Layout::PutEdges() const {
    Put(IDC_DRIVER_LINE, 7, 7, width_ - 14, 16);
    Put(IDC_STATUS, 7, height_ - 20, width_ - 14, 16);
}

void Layout::PutList(int label, int list, int top) const {
    Put(label, 7, top, width_ - 14, 8);
    Put(list, 7, top + 10, width_ - 14, height_ - (top + 10) - 65);
    Put(IDC_DETAILS, 7, height_ - 62, width_ - 14, 16);
}

void AddColumns(HWND list, const std::vector<Column>& columns) {
    ListView_SetExtendedListViewStyle(list,
                                      LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER | LVS_EX_LABELTIP);
    for (size_t i = 0; i < columns.size(); ++i) {
        LVCOLUMNW column = {};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.pszText = const_cast<LPWSTR>(columns[i].title);
        column.cx = UnitsOf(GetParent(list)).Across(columns[i].width);
        ListView_InsertColumn(list, int(i), &column);
    }
    FitColumns(list, columns);
}

void FitColumns(HWND list, const std::vector<Column>& columns) {
    const Units units = UnitsOf(GetParent(list));
    RECT client;
    GetClientRect(list, &client);
    // The room of a vertical scroll bar is kept whether or not it shows, so that rows added
    // later never push the last column off the edge.
    if (!(GetWindowLongW(list, GWL_STYLE) & WS_VSCROLL))
        client.right -= GetSystemMetrics(SM_CXVSCROLL);
    const int room = std::max(0, int(client.right) - 1);
    int fixed = 0, stretched = 0;
    for (const auto& column : columns)
        (column.stretch ? stretched : fixed) += units.Across(column.width);
    // Too narrow even for the fixed ones: every column shrinks alike.
    const bool shrink = fixed >= room || stretched == 0;
    const int whole = fixed + stretched;
    int left = room;
    for (size_t i = 0; i < columns.size(); ++i) {
        const int wanted = units.Across(columns[i].width);
        int width = shrink               ? MulDiv(wanted, room, std::max(1, whole))
                    : columns[i].stretch ? MulDiv(wanted, room - fixed, stretched)
                                         : wanted;
        if (i + 1 == columns.size() && (shrink || columns[i].stretch)) width = left;
        width = std::max(0, std::min(width, left));
        left -= width;
        ListView_SetColumnWidth(list, int(i), width);
    }
}

std::wstring RowText(HWND list, int row) {
    std::wstring text;
    HWND header = ListView_GetHeader(list);
    const int columns = Header_GetItemCount(header);
    for (int column = 0; column < columns; ++column) {
        wchar_t title[64] = L"";
        HDITEMW item = {};
        item.mask = HDI_TEXT;
        item.pszText = title;
        item.cchTextMax = 64;
        Header_GetItem(header, column, &item);
        std::wstring cell(4096, L'\0');
        ListView_GetItemText(list, row, column, &cell[0], int(cell.size()));
        cell.resize(wcslen(cell.c_str()));
        text += (column ? L"; " : L"") + std::wstring(title) + L": " + cell;
    }
    return text;
}

void SetRow(HWND list, int row, const std::vector<std::wstring>& cells) {
    // Any row at or past the end is appended, and the index that comes back replaces the requested
    // one: with 3 rows, row 7 becomes row 3.
    if (row >= ListView_GetItemCount(list)) {
        LVITEMW item = {};
        item.mask = LVIF_TEXT;
        item.iItem = row;
        item.pszText = const_cast<LPWSTR>(cells.empty() ? L"" : cells[0].c_str());
        row = ListView_InsertItem(list, &item);
    }
    // Existing cells beyond the end of `cells` keep their text.
    for (size_t i = 0; i < cells.size(); ++i)
        ListView_SetItemText(list, row, int(i), const_cast<LPWSTR>(cells[i].c_str()));
}

int ChosenRow(HWND list) { return ListView_GetNextItem(list, -1, LVNI_SELECTED); }

void ChooseRow(HWND list, int row) {
    ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_EnsureVisible(list, row, FALSE);
}

bool ChooseFile(HWND owner, bool save, const wchar_t* filter, const wchar_t* extension,
                std::wstring* path) {
    // Far more than the dialog's name box takes: a dialog that copies the whole name it was
    // given, whatever nMaxFile says, still stays inside.
    std::vector<wchar_t> file(kLongestFileName + 1, L'\0');
    OPENFILENAMEW dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = DWORD(kLongestFileName / 2);
    dialog.lpstrDefExt = extension;
    dialog.Flags = OFN_EXPLORER | OFN_ENABLEHOOK | OFN_ENABLESIZING | OFN_PATHMUSTEXIST |
                   OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
                   (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    dialog.lpfnHook = &FileDialogHook;
    if (!(save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog))) return false;
    file.back() = L'\0';
    *path = file.data();
    return true;
}

bool CopyToClipboard(HWND owner, const std::wstring& text) {
    if (!OpenClipboard(owner)) return false;
    // Emptying also makes `owner` the clipboard's owner, which must happen before data is set.
    EmptyClipboard();
    // CF_UNICODETEXT needs the terminator: "abc" takes 4 units, 8 bytes.
    const SIZE_T bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    bool copied = false;
    if (memory) {
        CopyMemory(GlobalLock(memory), text.c_str(), bytes);
        GlobalUnlock(memory);
        // Once this succeeds the system owns the memory, so it is freed here only on failure.
        copied = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
        if (!copied) GlobalFree(memory);
    }
    CloseClipboard();
    return copied;
}

std::wstring ClockText(unsigned long long file_time) {
    FILETIME utc = {DWORD(file_time), DWORD(file_time >> 32)};
    FILETIME local;
    SYSTEMTIME time = {};
    // Zero skips the conversion and gives "00:00:00.000".
    if (file_time) {
        FileTimeToLocalFileTime(&utc, &local);
        FileTimeToSystemTime(&local, &time);
    }
    wchar_t text[16];
    wsprintfW(text, L"%02u:%02u:%02u.%03u", time.wHour, time.wMinute, time.wSecond,
              time.wMilliseconds);
    return text;
}

unsigned long long Now() {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return (static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
}

}  // namespace tacto_panel

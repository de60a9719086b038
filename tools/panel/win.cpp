/*
 * Wraps Win32 calls for dialogs, list views, files, the clipboard and time in functions that take
 * and return standard strings and vectors. Text passes between the ANSI code page and UTF-16 in
 * two calls, one that measures and one that converts. A list view needs its columns before its
 * rows, because the later cells of a row are subitems of those columns. Nothing is kept between
 * calls.
 */
#include "win.h"

#include <commctrl.h>
#include <commdlg.h>

namespace tacto_panel {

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

int DialogUnitsX(HWND dialog, int units) {
    RECT rect = {0, 0, units, 0};
    MapDialogRect(dialog, &rect);
    return rect.right;
}

void AddColumns(HWND list, const std::vector<Column>& columns) {
    ListView_SetExtendedListViewStyle(list,
                                      LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER | LVS_EX_LABELTIP);
    // MapDialogRect works only on a dialog box, so the list must be a direct child of its page.
    const HWND page = GetParent(list);
    for (size_t i = 0; i < columns.size(); ++i) {
        LVCOLUMNW column = {};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.pszText = const_cast<LPWSTR>(columns[i].title);
        column.cx = DialogUnitsX(page, columns[i].width);
        ListView_InsertColumn(list, int(i), &column);
    }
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
    wchar_t file[MAX_PATH] = L"";
    OPENFILENAMEW dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter;
    dialog.lpstrFile = file;
    dialog.nMaxFile = MAX_PATH;
    dialog.lpstrDefExt = extension;
    dialog.Flags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
                   (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    // Cancelling and a failed dialog both return zero, and `path` then keeps its old value.
    if (!(save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog))) return false;
    *path = file;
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

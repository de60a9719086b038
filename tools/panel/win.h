// Small pieces of Win32 that the pages share: text in both directions, list views, the common
// file dialogs, the clipboard and the clock.
#ifndef TACTO_TOOLS_PANEL_WIN_H
#define TACTO_TOOLS_PANEL_WIN_H

#include <windows.h>

#include <string>
#include <vector>

namespace tacto_panel {

// The core's texts are ASCII, the system's names and paths are not always: UTF-16 and the
// ANSI code page that the core's file functions take.
std::wstring Wide(const std::string& text);
// False for a text that the ANSI code page cannot hold: a file name that the core could not
// open.
bool ToAnsi(const std::wstring& text, std::string* ansi);

std::wstring WindowText(HWND window);
void SetItemText(HWND dialog, int id, const std::wstring& text);

// Dialog units of `dialog` in pixels, across.
int DialogUnitsX(HWND dialog, int units);

// A list view's columns, their widths in the dialog units of its page.
struct Column {
    const wchar_t* title;
    int width;
};
void AddColumns(HWND list, const std::vector<Column>& columns);
// The row's cells from the first column on, the row added at the end when `row` is the count.
void SetRow(HWND list, int row, const std::vector<std::wstring>& cells);
// The chosen row, or -1.
int ChosenRow(HWND list);
void ChooseRow(HWND list, int row);

// The common file dialog for a file to save or to open; false when the user cancelled.
// `filter` is the dialog's list of file kinds ("Settings (*.json)\0*.json\0").
bool ChooseFile(HWND owner, bool save, const wchar_t* filter, const wchar_t* extension,
                std::wstring* path);

// The text on the clipboard; false when it cannot be opened.
bool CopyToClipboard(HWND owner, const std::wstring& text);

// A FILETIME (100 ns since 1601, UTC) as the local time of day, "13:04:05.120".
std::wstring ClockText(unsigned long long file_time);
unsigned long long Now();

}  // namespace tacto_panel

#endif

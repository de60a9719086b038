// Tacto Panel as a test drives it: started as a process of its own, its windows found and
// driven by messages that carry no pointer (a page chosen, a button pressed, a text set, keys
// typed), its lists read through memory given to its process, its file dialogs and questions
// answered as a user answers them.
#ifndef TACTO_TESTS_WINE_PANEL_PANEL_WINDOW_H
#define TACTO_TESTS_WINE_PANEL_PANEL_WINDOW_H

#include <windows.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "peer.h"
#include "resource.h"

namespace tacto_wine {

// How long the panel may take to show, to finish a job, or to answer a key.
constexpr DWORD kPanelTimeoutMs = 20000;

class PanelWindow {
public:
    // Starts tacto-panel.exe beside the test program and waits for its sheet. `idle` is called
    // while the panel is waited for (the driver's log holds 512 requests: a test reads it there).
    explicit PanelWindow(std::function<void()> idle = nullptr);
    ~PanelWindow();  // closes it, and ends it if it does not end
    PanelWindow(const PanelWindow&) = delete;
    PanelWindow& operator=(const PanelWindow&) = delete;

    bool shown() const { return sheet_ != nullptr; }
    DWORD id() const { return process_.id(); }
    HWND sheet() const { return sheet_; }

    // Waits until the sheet says "Ready": every job done that is not in the background.
    bool WaitReady(DWORD timeout_ms = kPanelTimeoutMs);
    // Waits until the condition holds, calling `idle` between looks.
    bool WaitFor(const std::function<bool()>& condition, DWORD timeout_ms = kPanelTimeoutMs);

    // Chooses the page, as a click on its tab does, and gives its window.
    HWND Page(int page);
    // A page's window and a control on it, whichever page is shown (a page that was never
    // shown is shown, which makes it).
    HWND PageWindow(int page);
    HWND Control(int page, int id);
    std::wstring Text(HWND window) const;
    std::wstring Text(int page, int id) { return Text(Control(page, id)); }
    void SetText(int page, int id, const std::wstring& text);
    // A button pressed, waited for until the panel has taken it (it starts its job, if any).
    void Click(int page, int id);
    // A button pressed that opens a dialog, which the panel's thread then waits on.
    void PostClick(int page, int id);
    // Keys as the keyboard sends them to the window: pressed and let go, or typed characters.
    void Key(HWND window, UINT key);
    void Type(HWND window, const std::wstring& characters);
    // Alt and a letter, as a mnemonic is pressed.
    void Mnemonic(HWND window, wchar_t letter);
    // The window that has the keyboard focus in the panel.
    HWND Focus() const;

    // A list view's rows, and the text of a cell, read in the panel's own memory.
    int Rows(HWND list) const;
    std::wstring Cell(HWND list, int row, int column) const;
    std::vector<std::wstring> Column(HWND list, int column) const;
    // The row whose first cell is `text`, or -1.
    int FindRow(HWND list, const std::wstring& text) const;
    // A row chosen, as a click chooses it.
    void ChooseRow(HWND list, int row) const;

    // A dialog of the panel's thread with this title other than the sheet (a file dialog, a
    // question), waited for; null when none came.
    HWND Dialog(const wchar_t* title, DWORD timeout_ms = kPanelTimeoutMs);
    // Answers the file dialog that a click opened with the path, as typed in its name box.
    bool ChooseFile(const wchar_t* title, const std::wstring& path);

    // The settings page: the setting found by typing its id in the list, its value typed in its
    // row's editor and kept with Enter.
    bool ChooseSetting(DWORD id);
    bool EditSetting(DWORD id, const std::wstring& value);

    // Closes it as its Close button does; its exit code.
    DWORD Close();
    // Asks it to close (its question, if any, left to the caller), and waits for its end: its
    // exit code, or WAIT_TIMEOUT after ending it; and what it printed.
    void PostClose();
    DWORD Finish(DWORD timeout_ms = kPanelTimeoutMs);
    std::string Output() const { return process_.output(); }

    // A message whose lParam points to `size` bytes: copied into the panel's memory, sent, and
    // copied back.
    LRESULT SendWithData(HWND window, UINT message, WPARAM wparam, void* data, size_t size) const;

private:
    Peer process_;
    HWND sheet_ = nullptr;
    DWORD thread_ = 0;
    std::function<void()> idle_;
};

// Holds the window's thread of a program (the panel) in its next EmptyClipboard: the clipboard's
// owner is a window of this process, whose thread answers the WM_DESTROYCLIPBOARD that Windows
// sends it, and waits for, only when let go (Wine waits at most 5 s). Meanwhile the program's
// other threads run, and what is posted to its window's thread waits in order.
class ClipboardHold {
public:
    ClipboardHold();
    ~ClipboardHold();
    ClipboardHold(const ClipboardHold&) = delete;
    ClipboardHold& operator=(const ClipboardHold&) = delete;
    bool owns() const { return window_ != nullptr; }
    // Whether the program now waits for the answer.
    bool WaitHeld(DWORD timeout_ms = kPanelTimeoutMs);
    void Release();

private:
    static DWORD WINAPI Run(LPVOID self);
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    HANDLE thread_ = nullptr;
    HANDLE ready_ = nullptr;
    HANDLE held_ = nullptr;
    HANDLE release_ = nullptr;
    HWND window_ = nullptr;
};

// The text on the clipboard, or empty.
std::wstring ClipboardText();

// A control's place in its parent's client area.
RECT PlaceOf(HWND control);

// The directory of the test program, with its separator, where the panel's files go.
std::wstring ProgramFolder();

// A value under HKCU\SOFTWARE\Kovo\Padrix, or none.
std::optional<DWORD> UserValue(const char* name);

// The settings page's columns, and the cell of a setting's row.
enum SettingColumn { kId, kName, kPlace, kValue, kState };
std::wstring SettingCell(PanelWindow& panel, DWORD id, int column);

}  // namespace tacto_wine

#endif

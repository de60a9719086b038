#include "panel_window.h"

#include <commctrl.h>

#include <cwctype>

namespace tacto_wine {
namespace {

// The pause between two looks in WaitFor.
constexpr DWORD kLookMs = 10;
// Longer than a list view takes letters typed one after the other as one name.
constexpr DWORD kTypingPauseMs = 1100;
// The file name box of the common file dialog.
constexpr int kFileNameBox = 1148;

// Carries the wanted process and title into the EnumWindows callback and the match back out.
// `except` is a window to pass over, or null.
struct Search {
    DWORD process;
    const wchar_t* title;
    HWND except;
    HWND found;
};

BOOL CALLBACK FindTopLevel(HWND window, LPARAM parameter) {
    auto search = reinterpret_cast<Search*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t name[16] = L"", title[128] = L"";
    GetClassNameW(window, name, 16);
    GetWindowTextW(window, title, 128);
    // Dialogs have the system class #32770, a property sheet among them, so one callback finds
    // both the sheet and its dialogs. TRUE goes on to the next window; FALSE below stops at the
    // first match.
    if (owner != search->process || window == search->except || lstrcmpW(name, L"#32770") != 0 ||
        lstrcmpW(title, search->title) != 0 || !IsWindowVisible(window))
        return TRUE;
    search->found = window;
    return FALSE;
}

}  // namespace

std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH] = L"";
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder = path;
    // Keeps the separator: C:\t\run.exe gives C:\t\. With no separator, npos + 1 wraps to 0 and
    // the result is empty.
    return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

std::optional<DWORD> UserValue(const char* name) {
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\Kovo\\Padrix", 0, KEY_READ, &key) !=
        ERROR_SUCCESS)
        return std::nullopt;
    DWORD value = 0, size = sizeof value;
    // `size` goes in as the room available, so data longer than four bytes fails the query and
    // gives none, as a missing value does.
    const bool read = RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&value),
                                       &size) == ERROR_SUCCESS;
    RegCloseKey(key);
    return read ? std::optional<DWORD>(value) : std::nullopt;
}

std::wstring SettingCell(PanelWindow& panel, DWORD id, int column) {
    HWND list = panel.Control(TACTO_PAGE_SETTINGS, IDC_SETTINGS_LIST);
    // The first column shows the id in decimal, which makes it the key to the row.
    return panel.Cell(list, panel.FindRow(list, std::to_wstring(id)), column);
}

PanelWindow::PanelWindow(std::function<void()> idle)
    : process_("tacto-panel", ""), idle_(std::move(idle)) {
    if (!process_.started()) return;
    WaitFor([this] {
        Search search{process_.id(), L"Tacto Panel", nullptr, nullptr};
        EnumWindows(FindTopLevel, reinterpret_cast<LPARAM>(&search));
        sheet_ = search.found;
        // A panel that has already ended stops the wait at once and leaves sheet_ null.
        return sheet_ != nullptr || !process_.running();
    });
    if (sheet_) thread_ = GetWindowThreadProcessId(sheet_, nullptr);
}

PanelWindow::~PanelWindow() {
    // A panel without a sheet, or one that a test has closed already, is left to the destructor of
    // process_, which runs after this body.
    if (sheet_ && process_.running()) Close();
}

// The condition is tried before the clock, so it runs at least once even with a timeout of 0. The
// unsigned subtraction survives the tick count wrapping: from 0xFFFFFFF0 to 0x10 is 32 ms.
bool PanelWindow::WaitFor(const std::function<bool()>& condition, DWORD timeout_ms) {
    const DWORD start = GetTickCount();
    for (;;) {
        if (condition()) return true;
        if (GetTickCount() - start >= timeout_ms) return false;
        if (idle_) idle_();
        Sleep(kLookMs);
    }
}

bool PanelWindow::WaitReady(DWORD timeout_ms) {
    if (!sheet_) return false;
    // The busy line comes a moment after the sheet shows.
    return WaitFor([this] { return Text(GetDlgItem(sheet_, IDC_BUSY)) == L"Ready"; }, timeout_ms);
}

HWND PanelWindow::Page(int page) {
    // A page is chosen only when it is not the one shown, as a user clicks another tab.
    HWND window = PageWindow(page);
    if (reinterpret_cast<HWND>(SendMessageW(sheet_, PSM_GETCURRENTPAGEHWND, 0, 0)) != window)
        SendMessageW(sheet_, PSM_SETCURSEL, WPARAM(page), 0);
    return window;
}

HWND PanelWindow::PageWindow(int page) {
    HWND window = reinterpret_cast<HWND>(SendMessageW(sheet_, PSM_INDEXTOHWND, WPARAM(page), 0));
    if (window) return window;
    // A page is made when it is first shown.
    SendMessageW(sheet_, PSM_SETCURSEL, WPARAM(page), 0);
    return reinterpret_cast<HWND>(SendMessageW(sheet_, PSM_INDEXTOHWND, WPARAM(page), 0));
}

HWND PanelWindow::Control(int page, int id) { return GetDlgItem(PageWindow(page), id); }

std::wstring PanelWindow::Text(HWND window) const {
    wchar_t text[4096] = L"";
    DWORD_PTR copied = 0;
    // GetWindowText does not fetch a control's text from another process; WM_GETTEXT does, since
    // the system copies its buffer across. If the panel hangs, the buffer stays empty and so does
    // the result.
    SendMessageTimeoutW(window, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                        kPanelTimeoutMs, &copied);
    return text;
}

void PanelWindow::SetText(int page, int id, const std::wstring& text) {
    SendMessageW(GetDlgItem(Page(page), id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void PanelWindow::Click(int page, int id) {
    SendMessageW(GetDlgItem(Page(page), id), BM_CLICK, 0, 0);
}

void PanelWindow::PostClick(int page, int id) {
    // If it were sent, the call would return only after the dialog had closed, and this thread,
    // which has to answer the dialog, would be stuck in it.
    PostMessageW(GetDlgItem(Page(page), id), BM_CLICK, 0, 0);
}

// The low word of lParam is the repeat count, bits 16 to 23 the scan code, and bits 30 and 31 mark
// a key that was down and is let go. Enter, scan code 0x1C, goes down as 0x001C0001 and up as
// 0xC01C0001.
void PanelWindow::Key(HWND window, UINT key) {
    const LPARAM scan = LPARAM(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
    PostMessageW(window, WM_KEYDOWN, key, scan | 1);
    PostMessageW(window, WM_KEYUP, key, scan | 1 | (LPARAM(3) << 30));
}

void PanelWindow::Type(HWND window, const std::wstring& characters) {
    for (wchar_t c : characters) PostMessageW(window, WM_CHAR, c, 1);
}

void PanelWindow::Mnemonic(HWND window, wchar_t letter) {
    // The context bit: Alt is held.
    const LPARAM alt = LPARAM(1) << 29;
    PostMessageW(window, WM_SYSKEYDOWN, std::towupper(letter), alt | 1);
    PostMessageW(window, WM_SYSCHAR, letter, alt | 1);
    PostMessageW(window, WM_SYSKEYUP, std::towupper(letter), alt | 1 | (LPARAM(3) << 30));
}

// GetFocus would see only the calling thread's windows, so the panel's thread is asked by its id.
HWND PanelWindow::Focus() const {
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(thread_, &info);
    return info.hwndFocus;
}

int PanelWindow::Rows(HWND list) const { return int(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); }

// LVM_GETITEMTEXTW lies above WM_USER, where the system does not translate pointers between
// processes. The block made in the panel holds the LVITEMW first and the text right after it. Both
// programs need the same pointer size, or the structure's layout would differ.
std::wstring PanelWindow::Cell(HWND list, int row, int column) const {
    // The message carries a pointer: it points into memory of the panel's process.
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE,
                                 process_.id());
    if (!process) return L"";
    constexpr int kUnits = 2048;
    auto remote = static_cast<BYTE*>(VirtualAllocEx(
        process, nullptr, sizeof(LVITEMW) + kUnits * sizeof(wchar_t), MEM_COMMIT, PAGE_READWRITE));
    std::wstring text;
    if (remote) {
        LVITEMW item = {};
        item.iSubItem = column;
        // An address valid in the panel only; here it is just a number to pass on.
        item.pszText = reinterpret_cast<LPWSTR>(remote + sizeof item);
        item.cchTextMax = kUnits;
        WriteProcessMemory(process, remote, &item, sizeof item, nullptr);
        DWORD_PTR length = 0;
        SendMessageTimeoutW(list, LVM_GETITEMTEXTW, WPARAM(row), reinterpret_cast<LPARAM>(remote),
                            SMTO_ABORTIFHUNG, kPanelTimeoutMs, &length);
        // `length` counts characters without the terminator, and stays 0 when the message times
        // out.
        text.resize(size_t(length));
        if (length)
            ReadProcessMemory(process, remote + sizeof item, &text[0], length * sizeof(wchar_t),
                              nullptr);
        VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    }
    CloseHandle(process);
    return text;
}

std::vector<std::wstring> PanelWindow::Column(HWND list, int column) const {
    std::vector<std::wstring> cells;
    for (int row = 0; row < Rows(list); ++row) cells.push_back(Cell(list, row, column));
    return cells;
}

int PanelWindow::FindRow(HWND list, const std::wstring& text) const {
    for (int row = 0; row < Rows(list); ++row) {
        if (Cell(list, row, 0) == text) return row;
    }
    return -1;
}

void PanelWindow::ChooseRow(HWND list, int row) const {
    LVITEMW item = {};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendWithData(list, LVM_SETITEMSTATE, WPARAM(row), &item, sizeof item);
}

HWND PanelWindow::Dialog(const wchar_t* title, DWORD timeout_ms) {
    HWND found = nullptr;
    WaitFor(
        [&] {
            // The sheet is passed over, so a question that bears the sheet's own title can still
            // be found.
            Search search{process_.id(), title, sheet_, nullptr};
            EnumWindows(FindTopLevel, reinterpret_cast<LPARAM>(&search));
            found = search.found;
            return found != nullptr;
        },
        timeout_ms);
    return found;
}

bool PanelWindow::ChooseFile(const wchar_t* title, const std::wstring& path) {
    HWND dialog = Dialog(title);
    if (!dialog) return false;
    SendMessageW(GetDlgItem(dialog, kFileNameBox), WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>(path.c_str()));
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    // The dialog's disappearance is the sign that it took the path; one still open at the timeout
    // gives false.
    return WaitFor([dialog] { return !IsWindow(dialog); });
}

bool PanelWindow::ChooseSetting(DWORD id) {
    HWND list = GetDlgItem(Page(TACTO_PAGE_SETTINGS), IDC_SETTINGS_LIST);
    const std::wstring wanted = std::to_wstring(id);
    // Found by reading the cells first, so that the row the typing selects can be checked against
    // it.
    const int row = FindRow(list, wanted);
    if (row < 0) return false;
    // As a user finds a row: Alt+S to the list, then its id typed, which the list looks for
    // among the first cells.
    Mnemonic(list, L's');
    if (!WaitFor([&] { return Focus() == list; })) return false;
    // What is typed within a moment of the last letter is one name to the list: a pause first.
    Sleep(kTypingPauseMs);
    Type(list, wanted);
    // The search from -1 starts at the first row and gives -1 while nothing is selected. With id
    // 12 in row 3, the typed 1 may first select another row that begins with 1; the wait lasts
    // until the 2 has moved the selection to row 3.
    return WaitFor(
        [&] { return int(SendMessageW(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED)) == row; });
}

// F2 goes to the selected row, so ChooseSetting must succeed first. True means that the editor
// came and went, not that the value was accepted: SettingCell can show that.
bool PanelWindow::EditSetting(DWORD id, const std::wstring& value) {
    HWND list = Control(TACTO_PAGE_SETTINGS, IDC_SETTINGS_LIST);
    if (!ChooseSetting(id)) return false;
    Key(list, VK_F2);
    HWND editor = nullptr;
    // The assignment inside the condition keeps the handle for the steps below.
    if (!WaitFor([&] { return (editor = GetDlgItem(list, IDC_VALUE_EDITOR)) != nullptr; }))
        return false;
    SendMessageW(editor, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(value.c_str()));
    Key(editor, VK_RETURN);
    return WaitFor([&] { return !IsWindow(editor); });
}

DWORD PanelWindow::Close() {
    PostClose();
    return Finish();
}

void PanelWindow::PostClose() { PostMessageW(sheet_, WM_CLOSE, 0, 0); }

DWORD PanelWindow::Finish(DWORD timeout_ms) { return process_.finish(timeout_ms); }

LRESULT PanelWindow::SendWithData(HWND window, UINT message, WPARAM wparam, void* data,
                                  size_t size) const {
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE,
                                 process_.id());
    if (!process) return 0;
    DWORD_PTR result = 0;
    void* remote = VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE);
    if (remote) {
        WriteProcessMemory(process, remote, data, size, nullptr);
        SendMessageTimeoutW(window, message, wparam, reinterpret_cast<LPARAM>(remote),
                            SMTO_ABORTIFHUNG, kPanelTimeoutMs, &result);
        ReadProcessMemory(process, remote, data, size, nullptr);
        VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    }
    CloseHandle(process);
    return LRESULT(result);
}

ClipboardHold::ClipboardHold() {
    ready_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    held_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    release_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    thread_ = CreateThread(nullptr, 0, &ClipboardHold::Run, this, 0, nullptr);
    WaitForSingleObject(ready_, kPanelTimeoutMs);
}

ClipboardHold::~ClipboardHold() {
    Release();
    if (window_) PostMessageW(window_, WM_CLOSE, 0, 0);
    WaitForSingleObject(thread_, kPanelTimeoutMs);
    for (HANDLE handle : {thread_, ready_, held_, release_}) CloseHandle(handle);
}

bool ClipboardHold::WaitHeld(DWORD timeout_ms) {
    return WaitForSingleObject(held_, timeout_ms) == WAIT_OBJECT_0;
}

void ClipboardHold::Release() { SetEvent(release_); }

LRESULT CALLBACK ClipboardHold::WindowProc(HWND window, UINT message, WPARAM wparam,
                                           LPARAM lparam) {
    auto self = reinterpret_cast<ClipboardHold*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self && message == WM_DESTROYCLIPBOARD) {
        SetEvent(self->held_);
        WaitForSingleObject(self->release_, kPanelTimeoutMs);
        return 0;
    }
    if (message == WM_CLOSE) {
        DestroyWindow(window);
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

DWORD WINAPI ClipboardHold::Run(LPVOID parameter) {
    auto self = static_cast<ClipboardHold*>(parameter);
    WNDCLASSW window_class = {};
    window_class.lpfnWndProc = &ClipboardHold::WindowProc;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.lpszClassName = L"TactoTestClipboardHold";
    RegisterClassW(&window_class);
    HWND window = CreateWindowW(window_class.lpszClassName, L"", 0, 0, 0, 0, 0, nullptr, nullptr,
                                window_class.hInstance, nullptr);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    // The window owns the clipboard: the next program that empties it asks this window first.
    if (window && OpenClipboard(window)) {
        EmptyClipboard();
        const wchar_t text[] = L"held";
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, sizeof text);
        CopyMemory(GlobalLock(memory), text, sizeof text);
        GlobalUnlock(memory);
        SetClipboardData(CF_UNICODETEXT, memory);
        CloseClipboard();
        self->window_ = window;
    }
    SetEvent(self->ready_);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    return 0;
}

std::wstring ClipboardText() {
    if (!OpenClipboard(nullptr)) return L"";
    HANDLE copied = GetClipboardData(CF_UNICODETEXT);
    const std::wstring text = copied ? static_cast<const wchar_t*>(GlobalLock(copied)) : L"";
    if (copied) GlobalUnlock(copied);
    CloseClipboard();
    return text;
}

RECT PlaceOf(HWND control) {
    RECT place = {};
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

}  // namespace tacto_wine

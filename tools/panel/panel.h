// Tacto Panel: a property sheet of the pages of pages.inc over the tool's core. The window's
// thread shows and edits; every call of the library runs on the worker thread (worker.h), and
// each job's result comes back as a delivery that the window's thread runs. The pages are
// declared in pages.h.
#ifndef TACTO_TOOLS_PANEL_PANEL_H
#define TACTO_TOOLS_PANEL_PANEL_H

#include <windows.h>
// after windows.h, which it needs
#include <commctrl.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "device.h"
#include "worker.h"

namespace tacto_panel {

class Panel;

// A row of the pages' table, pages.inc.
struct PageRow {
    int index;            // TACTO_PAGE_<id>: its place among the tabs
    const char* picture;  // docs/panel-<picture>.png
    const wchar_t* title;
    int template_id;
};

// A page of the sheet: its template, what it does with its window's messages, its layout and
// its status line.
class Page {
public:
    Page(Panel& panel, const PageRow& row);
    virtual ~Page() = default;
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    PROPSHEETPAGEW SheetPage();
    HWND window() const { return window_; }
    const wchar_t* title() const { return row_.title; }
    // Whether the page holds what the user changed and has not applied: closing asks first.
    virtual std::wstring Unapplied() const { return L""; }

    // The driver as the last job left it; each page says on its driver line what that means
    // for it.
    virtual void OnDevice(const tacto_tool::DeviceState& device);
    // What the page's last action came to, on its status line.
    void Say(const std::wstring& text);
    void Say(const std::string& text);
    // The driver line: `loaded` when the driver is there, else that it is not, with the error
    // of the open, and then `absent`, what that means for the page.
    void SayDriver(const tacto_tool::DeviceState& device, const std::wstring& loaded,
                   const std::wstring& absent);
    // A file chosen in the common dialog, by a name that the core's files take (the system's
    // code page); false when the user cancelled, or after saying why the name does not do.
    bool ChoosePath(bool save, const wchar_t* filter, const wchar_t* extension, std::string* path);

protected:
    virtual void OnInit() = 0;
    // Places the page's controls in its client area, in the dialog units of its font.
    virtual void Layout() = 0;
    // The sheet shows the page now.
    virtual void OnShown() {}
    virtual void OnCommand(int id, int code);
    virtual INT_PTR OnNotify(NMHDR* header);
    // Any other message of the page's window; TRUE when the page handled it.
    virtual INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam);
    // Runs the job on the worker; `label` says what the panel does while it runs. A background
    // job (a poll) shows no busy state.
    void Start(const std::wstring& label, Job job, bool background = false);
    HWND Item(int id) const { return GetDlgItem(window_, id); }

    Panel& panel_;
    HWND window_ = nullptr;

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    PageRow row_;
};

class DevicePage;
class SettingsPage;
class RequestsPage;

class Panel {
public:
    explicit Panel(HINSTANCE instance);
    ~Panel();
    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;

    // Shows the sheet and runs the window's messages until it is closed.
    int Run();

    HINSTANCE instance() const { return instance_; }
    HWND sheet() const { return sheet_; }
    // The driver as the last job found it; null before the first job is done.
    const tacto_tool::DeviceState* device() const { return known_ ? &device_ : nullptr; }
    void Start(Page* owner, const std::wstring& label, Job job, bool background);
    // Runs the job in the background every `interval` ms from now on, until StopRepeating;
    // the tag names it. A run that is in flight when it stops still brings its requests and
    // boxes to the requests page; only its delivery is dropped.
    int Repeat(Page* owner, Job job, DWORD interval);
    void StopRepeating(int tag);
    // What the panel shows of the driver, read again: the device page and the settings.
    void ReadAgain();
    // Whether a job that is not in the background runs or waits.
    bool busy() const;
    // Places a page in the sheet's tab area (a page is made, and shown, after the sheet).
    void PlacePage(HWND page);
    // The keyboard's focus into the page shown, unless the tabs have it.
    void FocusPage();
    // The window and its controls given the panel's font for the DPI now, once the DPI changed.
    void AdoptFont(HWND window);
    // Whether the panel may close: asks first when a page holds what is not applied.
    bool MayClose();

private:
    static LRESULT CALLBACK ReplyProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    static LRESULT CALLBACK SheetProc(HWND sheet, UINT message, WPARAM wparam, LPARAM lparam,
                                      UINT_PTR id, DWORD_PTR self);
    void Finish(JobDone* done);
    void JudgeDevice(const tacto_tool::DeviceState& device);
    void ShowBusy();
    void AddBusyLine();
    // The sheet's controls and its pages laid out to its size.
    void LayOut();
    // The smallest size of the sheet's window that shows every page whole, in pixels.
    SIZE SmallestSize() const;
    // The fonts and the layout for another DPI, the window moved to `place` (WM_DPICHANGED).
    void ChangeDpi(UINT dpi, const RECT& place);

    struct Running {
        Page* owner = nullptr;
        std::wstring label;
        bool background = false;
        bool stopped = false;  // a repeated job stopped: its run in flight is still awaited
    };

    HINSTANCE instance_;
    HWND reply_window_ = nullptr;  // hears the worker
    HWND sheet_ = nullptr;
    HWND busy_ = nullptr;
    HWND busy_progress_ = nullptr;
    std::unique_ptr<Worker> worker_;
    std::vector<std::unique_ptr<Page>> pages_;
    DevicePage* device_page_ = nullptr;
    SettingsPage* settings_page_ = nullptr;
    RequestsPage* requests_page_ = nullptr;
    std::map<int, Running> running_;
    std::map<int, Running> repeating_;
    int next_tag_ = 1;
    bool known_ = false;
    tacto_tool::DeviceState device_;
    UINT dpi_ = 96;
    bool asking_ = false;   // the question before closing shows
    HFONT font_ = nullptr;  // the panel's own font, after a change of DPI
};

}  // namespace tacto_panel

#endif

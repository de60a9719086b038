#include "panel.h"

#include <algorithm>

#include "pages.h"
#include "resource.h"
#include "win.h"

namespace tacto_panel {
namespace {

const wchar_t kReplyClass[] = L"TactoPanelWorkerReply";
// The tab control of a property sheet.
constexpr int kSheetTabs = 0x3020;
// Posted to a page that the sheet shows: the focus goes into it, once it is visible.
constexpr UINT kFocusPage = WM_APP + 2;
// The smallest page, in the dialog units of the pages' font: every page's controls fit in it.
constexpr int kSmallestPageWidth = 440;
constexpr int kSmallestPageHeight = 220;
// Dialog units around the tabs and between the tabs and the row of the Close button.
constexpr int kSheetMargin = 4;
constexpr int kCloseWidth = 50;
constexpr int kCloseHeight = 14;

// A core message as the first words of a sentence.
std::wstring Sentence(const std::string& text) {
    std::wstring sentence = Wide(text);
    if (!sentence.empty()) sentence[0] = wchar_t(towupper(sentence[0]));
    return sentence;
}

}  // namespace

Page::Page(Panel& panel, const PageRow& row) : panel_(panel), row_(row) {}

PROPSHEETPAGEW Page::SheetPage() {
    PROPSHEETPAGEW page = {};
    page.dwSize = sizeof page;
    page.dwFlags = PSP_USETITLE;
    page.hInstance = panel_.instance();
    page.pszTemplate = MAKEINTRESOURCEW(row_.template_id);
    page.pszTitle = row_.title;
    page.pfnDlgProc = &Page::DialogProc;
    page.lParam = reinterpret_cast<LPARAM>(this);
    return page;
}

INT_PTR CALLBACK Page::DialogProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_INITDIALOG) {
        auto page = reinterpret_cast<Page*>(reinterpret_cast<PROPSHEETPAGEW*>(lparam)->lParam);
        SetWindowLongPtrW(window, DWLP_USER, reinterpret_cast<LONG_PTR>(page));
        page->window_ = window;
        // A page made after a change of DPI takes the font of the DPI now.
        page->panel_.AdoptFont(window);
        page->OnInit();
        page->Layout();
        if (const tacto_tool::DeviceState* device = page->panel_.device()) page->OnDevice(*device);
        return TRUE;
    }
    auto page = reinterpret_cast<Page*>(GetWindowLongPtrW(window, DWLP_USER));
    if (!page) return FALSE;
    switch (message) {
        case WM_COMMAND:
            page->OnCommand(LOWORD(wparam), HIWORD(wparam));
            return TRUE;
        case WM_NOTIFY: {
            auto header = reinterpret_cast<NMHDR*>(lparam);
            INT_PTR result = 0;
            if (header->code == PSN_SETACTIVE) {
                // Shown after this: placed in the sheet's tab area now, the focus moved into
                // it once it shows.
                page->panel_.PlacePage(window);
                PostMessageW(window, kFocusPage, 0, 0);
            } else if (header->code == PSN_QUERYCANCEL) {
                // Escape, Close or the window's close box: TRUE keeps the panel open.
                result = !page->panel_.MayClose();
            } else {
                result = page->OnNotify(header);
            }
            SetWindowLongPtrW(window, DWLP_MSGRESULT, result);
            return TRUE;
        }
        case WM_SIZE:
            page->Layout();
            return TRUE;
        case kFocusPage:
            page->panel_.FocusPage();
            page->OnShown();
            return TRUE;
        case WM_SETCURSOR:
            // Busy: the arrow with the hourglass, and the page still answers.
            if (page->panel_.busy() && LOWORD(lparam) == HTCLIENT) {
                SetCursor(LoadCursorW(nullptr, IDC_APPSTARTING));
                SetWindowLongPtrW(window, DWLP_MSGRESULT, TRUE);
                return TRUE;
            }
            return FALSE;
        default:
            return page->OnMessage(message, wparam, lparam);
    }
}

void Page::OnDevice(const tacto_tool::DeviceState&) {}
void Page::OnCommand(int, int) {}
INT_PTR Page::OnNotify(NMHDR*) { return 0; }
INT_PTR Page::OnMessage(UINT, WPARAM, LPARAM) { return FALSE; }

void Page::Say(const std::wstring& text) { SetItemText(window_, IDC_STATUS, text); }
void Page::Say(const std::string& text) { Say(Sentence(text)); }

void Page::SayDriver(const tacto_tool::DeviceState& device, const std::wstring& loaded,
                     const std::wstring& absent) {
    SetItemText(window_, IDC_DRIVER_LINE,
                device.loaded()
                    ? loaded
                    : Sentence(tacto_tool::DriverNotLoaded(device.open_error)) + absent);
}

// The path is set only when true is returned. The conversion to the code page is checked here, so
// that a caller can go on with a plain std::string.
bool Page::ChoosePath(bool save, const wchar_t* filter, const wchar_t* extension,
                      std::string* path) {
    std::wstring chosen;
    if (!ChooseFile(panel_.sheet(), save, filter, extension, &chosen)) return false;
    if (ToAnsi(chosen, path)) return true;
    Say(L"The file name " + chosen +
        L" has characters outside the system's code page, which the panel's files cannot take: "
        L"choose another; nothing done");
    return false;
}

void Page::Start(const std::wstring& label, Job job, bool background) {
    panel_.Start(this, label, std::move(job), background);
}

Panel::Panel(HINSTANCE instance) : instance_(instance) {
    WNDCLASSEXW window_class = {};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = &Panel::ReplyProc;
    window_class.hInstance = instance;
    window_class.lpszClassName = kReplyClass;
    RegisterClassExW(&window_class);
    // A window of no screen, only for messages: the worker's results come to it whatever
    // modal loop (a file dialog, a question) runs the window's thread meanwhile.
    reply_window_ =
        CreateWindowExW(0, kReplyClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, this);
    SetWindowLongPtrW(reply_window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    worker_ = std::make_unique<Worker>(reply_window_);

#define TACTO_PAGE_ROW(id, picture, title, template_id, page_class) \
    pages_.push_back(std::make_unique<page_class>(                  \
        *this, PageRow{TACTO_PAGE_##id, #picture, L##title, template_id}));
#include "pages.inc"
#undef TACTO_PAGE_ROW
    device_page_ = static_cast<DevicePage*>(pages_[TACTO_PAGE_DEVICE].get());
    settings_page_ = static_cast<SettingsPage*>(pages_[TACTO_PAGE_SETTINGS].get());
    requests_page_ = static_cast<RequestsPage*>(pages_[TACTO_PAGE_REQUESTS].get());
}

Panel::~Panel() {
    // The worker ends first: nothing it delivers may reach the pages as they go.
    worker_.reset();
    if (reply_window_) DestroyWindow(reply_window_);
    if (font_) DeleteObject(font_);
}

// The message carries a JobDone by pointer, and the unique_ptr takes it over, so it is freed
// whether or not it is used. With no sheet, before Run shows it or after it closes, a result is
// dropped, as there is no page left to show it.
LRESULT CALLBACK Panel::ReplyProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto panel = reinterpret_cast<Panel*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (panel && message == kJobDone) {
        std::unique_ptr<JobDone> done(reinterpret_cast<JobDone*>(lparam));
        if (panel->sheet_) panel->Finish(done.get());
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

int Panel::Run() {
    std::vector<PROPSHEETPAGEW> pages;
    for (auto& page : pages_) pages.push_back(page->SheetPage());
    PROPSHEETHEADERW header = {};
    header.dwSize = sizeof header;
    header.dwFlags = PSH_PROPSHEETPAGE | PSH_MODELESS | PSH_NOAPPLYNOW | PSH_NOCONTEXTHELP;
    header.hInstance = instance_;
    header.pszCaption = L"Tacto Panel";
    header.nPages = UINT(pages.size());
    header.ppsp = pages.data();
    sheet_ = reinterpret_cast<HWND>(PropertySheetW(&header));
    if (!sheet_) return 1;
    dpi_ = GetDpiForWindow(sheet_);
    if (!dpi_) dpi_ = 96;
    // One button, Close: every page acts at once, nothing waits for an OK.
    ShowWindow(GetDlgItem(sheet_, IDOK), SW_HIDE);
    EnableWindow(GetDlgItem(sheet_, IDOK), FALSE);
    SetDlgItemTextW(sheet_, IDCANCEL, L"Close");
    AddBusyLine();
    // A window that the user sizes: every page lays its controls out to the size.
    SetWindowSubclass(sheet_, &Panel::SheetProc, 0, reinterpret_cast<DWORD_PTR>(this));
    SetWindowLongPtrW(sheet_, GWL_STYLE,
                      GetWindowLongPtrW(sheet_, GWL_STYLE) | WS_THICKFRAME | WS_MAXIMIZEBOX);
    // The size of the pages' templates to begin with, inside the screen's work area.
    RECT place;
    GetWindowRect(sheet_, &place);
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(sheet_, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    const int width = std::min<int>(place.right - place.left, work.right - work.left);
    const int height = std::min<int>(place.bottom - place.top, work.bottom - work.top);
    const int left = std::max<int>(work.left, std::min<int>(place.left, work.right - width));
    const int top = std::max<int>(work.top, std::min<int>(place.top, work.bottom - height));
    SetWindowPos(sheet_, nullptr, left, top, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    LayOut();

    // What opening costs: the requests of tacto info, then those of tacto settings.
    device_page_->Read();
    settings_page_->Read();

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // A key for a window that does not show (a control of a page that another page has
        // replaced) goes to the page shown instead: the dialog manager never ends its search
        // for a mnemonic from a hidden control.
        if (message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST &&
            IsChild(sheet_, message.hwnd) && !IsWindowVisible(message.hwnd)) {
            FocusPage();
            message.hwnd = GetFocus();
            if (!message.hwnd || !IsWindowVisible(message.hwnd)) continue;
        }
        if (!PropSheet_IsDialogMessage(sheet_, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (!PropSheet_GetCurrentPageHwnd(sheet_)) break;
    }
    HWND sheet = sheet_;
    sheet_ = nullptr;
    DestroyWindow(sheet);
    return 0;
}

LRESULT CALLBACK Panel::SheetProc(HWND sheet, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                  DWORD_PTR self) {
    auto panel = reinterpret_cast<Panel*>(self);
    switch (message) {
        case WM_SIZE:
            if (wparam != SIZE_MINIMIZED) panel->LayOut();
            break;
        case WM_GETMINMAXINFO: {
            const LRESULT result = DefSubclassProc(sheet, message, wparam, lparam);
            // Never more than the screen's work area: on a small screen the window still fits.
            const SIZE smallest = panel->SmallestSize();
            MONITORINFO monitor = {};
            monitor.cbSize = sizeof monitor;
            GetMonitorInfoW(MonitorFromWindow(sheet, MONITOR_DEFAULTTONEAREST), &monitor);
            auto info = reinterpret_cast<MINMAXINFO*>(lparam);
            info->ptMinTrackSize = {
                std::min<LONG>(smallest.cx, monitor.rcWork.right - monitor.rcWork.left),
                std::min<LONG>(smallest.cy, monitor.rcWork.bottom - monitor.rcWork.top)};
            return result;
        }
        case WM_DPICHANGED:
            panel->ChangeDpi(HIWORD(wparam), *reinterpret_cast<const RECT*>(lparam));
            return 0;
        case WM_CLOSE:
            // As Close does, once: the dialog manager would press Cancel a second time after
            // the sheet's own handling, and ask again.
            SendMessageW(sheet, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(sheet, IDCANCEL)));
            return 0;
        case WM_NCDESTROY:
            RemoveWindowSubclass(sheet, &Panel::SheetProc, 0);
            break;
    }
    return DefSubclassProc(sheet, message, wparam, lparam);
}

SIZE Panel::SmallestSize() const {
    // The tabs' area for the smallest page, then the sheet's client area around it, then the
    // window around that.
    const HWND page = PropSheet_GetCurrentPageHwnd(sheet_);
    const Units units = UnitsOf(GetDlgItem(sheet_, IDCANCEL));
    const Units page_units = page ? UnitsOf(page) : units;
    RECT area = {0, 0, page_units.Across(kSmallestPageWidth), page_units.Down(kSmallestPageHeight)};
    TabCtrl_AdjustRect(GetDlgItem(sheet_, kSheetTabs), TRUE, &area);
    RECT client = {0, 0, area.right - area.left + 2 * units.Across(kSheetMargin),
                   area.bottom - area.top + units.Down(3 * kSheetMargin + kCloseHeight)};
    AdjustWindowRectExForDpi(&client, DWORD(GetWindowLongPtrW(sheet_, GWL_STYLE)), FALSE,
                             DWORD(GetWindowLongPtrW(sheet_, GWL_EXSTYLE)), dpi_);
    return {client.right - client.left, client.bottom - client.top};
}

void Panel::LayOut() {
    if (!sheet_ || !busy_) return;
    RECT client;
    GetClientRect(sheet_, &client);
    const Units units = UnitsOf(GetDlgItem(sheet_, IDCANCEL));
    const int margin = units.Across(kSheetMargin);
    const int gap = units.Down(kSheetMargin);
    const int button_height = units.Down(kCloseHeight);
    const int button_width = units.Across(kCloseWidth);
    const int row = client.bottom - gap - button_height;
    const auto put = [](HWND control, int left, int top, int width, int height) {
        SetWindowPos(control, nullptr, left, top, std::max(0, width), std::max(0, height),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    };
    put(GetDlgItem(sheet_, kSheetTabs), margin, gap, client.right - 2 * margin, row - 2 * gap);
    const int close_left = client.right - margin - button_width;
    put(GetDlgItem(sheet_, IDCANCEL), close_left, row, button_width, button_height);
    // "Ready", or what the panel does, at the left; the moving bar before Close while it works.
    const int bar = button_height * 3;
    const int right = close_left - gap;
    put(busy_, margin, row, right - bar - gap - margin, button_height);
    put(busy_progress_, right - bar, row + button_height / 4, bar, button_height / 2);
    for (const auto& page : pages_) {
        if (page->window()) PlacePage(page->window());
    }
    RedrawWindow(sheet_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void Panel::PlacePage(HWND page) {
    HWND tabs = GetDlgItem(sheet_, kSheetTabs);
    RECT area;
    GetWindowRect(tabs, &area);
    MapWindowPoints(nullptr, sheet_, reinterpret_cast<POINT*>(&area), 2);
    TabCtrl_AdjustRect(tabs, FALSE, &area);
    SetWindowPos(page, HWND_TOP, area.left, area.top, area.right - area.left,
                 area.bottom - area.top, SWP_NOACTIVATE);
}

void Panel::ChangeDpi(UINT dpi, const RECT& place) {
    // The pages' font at the new DPI, for the sheet and every control: each page lays its
    // controls out anew in the units of the font it has now.
    LOGFONTW face = {};
    HFONT old = reinterpret_cast<HFONT>(SendMessageW(sheet_, WM_GETFONT, 0, 0));
    if (!GetObjectW(old, sizeof face, &face)) return;
    face.lfHeight = MulDiv(face.lfHeight, int(dpi), int(dpi_));
    HFONT font = CreateFontIndirectW(&face);
    if (!font) return;
    dpi_ = dpi;
    HFONT before = font_;
    font_ = font;
    AdoptFont(sheet_);
    for (const auto& page : pages_) {
        if (page->window()) AdoptFont(page->window());
    }
    if (before) DeleteObject(before);
    SetWindowPos(sheet_, nullptr, place.left, place.top, place.right - place.left,
                 place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
    // A size that did not change lays nothing out: the new font needs it all the same.
    LayOut();
    for (const auto& page : pages_) {
        if (page->window()) SendMessageW(page->window(), WM_SIZE, 0, 0);
    }
}

void Panel::AdoptFont(HWND window) {
    if (!font_) return;
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
}

void Panel::FocusPage() {
    HWND page = PropSheet_GetCurrentPageHwnd(sheet_);
    HWND focus = GetFocus();
    if (!page || !IsWindowVisible(page)) return;
    if (focus && IsWindowVisible(focus) &&
        (IsChild(page, focus) || focus == GetDlgItem(sheet_, kSheetTabs)))
        return;
    HWND first = GetNextDlgTabItem(page, nullptr, FALSE);
    SetFocus(first ? first : page);
}

bool Panel::MayClose() {
    // Asked already: the question that shows answers this one too.
    if (asking_) return false;
    std::wstring unapplied;
    for (const auto& page : pages_) {
        const std::wstring what = page->Unapplied();
        if (!what.empty()) unapplied += (unapplied.empty() ? L"" : L"\n") + what;
    }
    if (unapplied.empty()) return true;
    const std::wstring question =
        L"Close Tacto Panel?\n\n" + unapplied + L"\n\nClosing now drops what is not applied.";
    asking_ = true;
    const bool close = MessageBoxW(sheet_, question.c_str(), L"Tacto Panel",
                                   MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
    asking_ = false;
    return close;
}

void Panel::AddBusyLine() {
    const HFONT font = reinterpret_cast<HFONT>(SendMessageW(sheet_, WM_GETFONT, 0, 0));
    busy_ = CreateWindowExW(
        0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_NOPREFIX | SS_ENDELLIPSIS | SS_CENTERIMAGE, 0,
        0, 0, 0, sheet_, reinterpret_cast<HMENU>(IDC_BUSY), instance_, nullptr);
    busy_progress_ =
        CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD | PBS_MARQUEE, 0, 0, 0, 0, sheet_,
                        reinterpret_cast<HMENU>(IDC_BUSY_PROGRESS), instance_, nullptr);
    SendMessageW(busy_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    ShowBusy();
}

// The tag is entered in running_ before the job is posted and leaves it in Finish, so a job counts
// as busy while it waits as well as while it runs.
void Panel::Start(Page* owner, const std::wstring& label, Job job, bool background) {
    const int tag = next_tag_++;
    running_[tag] = Running{owner, label, background};
    worker_->Post(tag, std::move(job));
    ShowBusy();
}

int Panel::Repeat(Page* owner, Job job, DWORD interval) {
    const int tag = next_tag_++;
    repeating_[tag] = Running{owner, L"", true};
    worker_->Repeat(tag, std::move(job), interval);
    return tag;
}

void Panel::StopRepeating(int tag) {
    const auto repeated = repeating_.find(tag);
    if (repeated == repeating_.end()) return;
    repeated->second.stopped = true;
    worker_->Stop(tag);
}

bool Panel::busy() const {
    for (const auto& running : running_) {
        if (!running.second.background) return true;
    }
    return false;
}

void Panel::ShowBusy() {
    // Jobs started before AddBusyLine has run have no line to show on; AddBusyLine calls this at
    // its end and catches up with them.
    if (!busy_) return;
    std::wstring label;
    // The map is ordered by tag and tags only grow, so the label is that of the oldest foreground
    // job.
    for (const auto& running : running_) {
        if (!running.second.background) {
            label = running.second.label;
            break;
        }
    }
    SetWindowTextW(busy_, label.empty() ? L"Ready" : (label + L"...").c_str());
    ShowWindow(busy_progress_, label.empty() ? SW_HIDE : SW_SHOW);
    SendMessageW(busy_progress_, PBM_SETMARQUEE, !label.empty(), 0);
}

void Panel::Finish(JobDone* done) {
    if (done->tag == 0) {
        // The worker's look at the driver: its state, nothing else.
        JudgeDevice(done->device);
        return;
    }
    Running running;
    bool deliver = true;
    const auto found = running_.find(done->tag);
    if (found != running_.end()) {
        running = found->second;
        running_.erase(found);
    } else {
        const auto repeated = repeating_.find(done->tag);
        if (repeated == repeating_.end()) return;
        running = repeated->second;
        if (done->ended) {
            repeating_.erase(repeated);
            return;
        }
        // A run of a job stopped meanwhile: what it sent is listed, its delivery dropped.
        deliver = !running.stopped;
    }
    if (deliver && done->deliver) done->deliver();
    requests_page_->Add(running.owner ? running.owner->title() : L"Panel",
                        std::move(done->requests));
    for (const auto& box : done->boxes) {
        Page* page = running.owner ? running.owner : pages_.front().get();
        page->Say("The library showed its warning box \"" + box.title + "\": \"" + box.text +
                  "\"; the panel answered it with OK");
    }
    JudgeDevice(done->device);
    ShowBusy();
}

void Panel::JudgeDevice(const tacto_tool::DeviceState& device) {
    const bool was_known = known_;
    const bool was_loaded = device_.loaded();
    known_ = true;
    device_ = device;
    if (was_known && was_loaded == device.loaded()) return;
    for (auto& page : pages_) {
        if (page->window()) page->OnDevice(device_);
    }
    if (!was_known) return;
    // Back after it went away: what the pages show of it is read again. Gone: the device page
    // reads again, so that no value of it stands as if it were the driver's now.
    if (device.loaded()) {
        ReadAgain();
    } else {
        device_page_->Read();
    }
}

void Panel::ReadAgain() {
    device_page_->Read();
    settings_page_->Read();
}

}  // namespace tacto_panel

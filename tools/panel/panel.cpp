/*
 * Runs the property sheet on the window's thread and hands every job to one worker, under a tag
 * that says whose it is. A page calls Start, the worker runs the job and posts a JobDone to the
 * reply window, and Finish looks up the tag, runs the delivery, lists the requests and judges the
 * driver's state. The tag maps, the known driver state and the pages are touched on the window's
 * thread only, so they need no lock. The constructor must make the reply window before the worker,
 * which posts to it, and Run shows the sheet before the first reads are started.
 */
#include "panel.h"

#include "pages.h"
#include "resource.h"
#include "win.h"

namespace tacto_panel {
namespace {

const wchar_t kReplyClass[] = L"TactoPanelWorkerReply";
// How often the panel looks for a driver that is not there: an open, no request.
constexpr DWORD kLookIntervalMs = 1000;
// The tab control of a property sheet.
constexpr int kSheetTabs = 0x3020;

// A core message as the first words of a sentence.
std::wstring Sentence(const std::string& text) {
    std::wstring sentence = Wide(text);
    if (!sentence.empty()) sentence[0] = wchar_t(towupper(sentence[0]));
    return sentence;
}

}  // namespace

Page::Page(Panel& panel, int template_id, const wchar_t* title)
    : panel_(panel), template_id_(template_id), title_(title) {}

// The page's own address travels in lParam and comes back to DialogProc with WM_INITDIALOG, so the
// Page must stay where it is for as long as the sheet lives; Panel keeps its pages behind
// unique_ptr for that.
PROPSHEETPAGEW Page::SheetPage() {
    PROPSHEETPAGEW page = {};
    page.dwSize = sizeof page;
    page.dwFlags = PSP_USETITLE;
    page.hInstance = panel_.instance();
    page.pszTemplate = MAKEINTRESOURCEW(template_id_);
    page.pszTitle = title_;
    page.pfnDlgProc = &Page::DialogProc;
    page.lParam = reinterpret_cast<LPARAM>(this);
    return page;
}

// One procedure serves all pages: WM_INITDIALOG stores the Page in the window's DWLP_USER slot,
// and each later message reads it from there and goes to that page's virtual methods.
INT_PTR CALLBACK Page::DialogProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_INITDIALOG) {
        auto page = reinterpret_cast<Page*>(reinterpret_cast<PROPSHEETPAGEW*>(lparam)->lParam);
        SetWindowLongPtrW(window, DWLP_USER, reinterpret_cast<LONG_PTR>(page));
        page->window_ = window;
        page->OnInit();
        // The sheet creates a page's window when its tab is first opened, which can be long after
        // the driver was judged. JudgeDevice skips pages without a window, so such a page catches
        // up here.
        if (const tacto_tool::DeviceState* device = page->panel_.device()) page->OnDevice(*device);
        return TRUE;
    }
    auto page = reinterpret_cast<Page*>(GetWindowLongPtrW(window, DWLP_USER));
    // Windows sends some messages, WM_SETFONT for one, before WM_INITDIALOG; the slot is still
    // null then.
    if (!page) return FALSE;
    switch (message) {
        case WM_COMMAND:
            page->OnCommand(LOWORD(wparam), HIWORD(wparam));
            return TRUE;
        case WM_NOTIFY: {
            const INT_PTR result = page->OnNotify(reinterpret_cast<NMHDR*>(lparam));
            // A dialog procedure's return value only says that the message was handled. What the
            // control or the sheet is to get as the answer must be put in DWLP_MSGRESULT first.
            SetWindowLongPtrW(window, DWLP_MSGRESULT, result);
            return TRUE;
        }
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
    // ReplyProc finds the panel through this slot. Messages sent while the window is being created
    // find it null and take the default handling.
    SetWindowLongPtrW(reply_window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    worker_ = std::make_unique<Worker>(reply_window_);

    auto device = std::make_unique<DevicePage>(*this);
    auto settings = std::make_unique<SettingsPage>(*this);
    auto requests = std::make_unique<RequestsPage>(*this);
    // Plain pointers to the three pages that the panel calls by their own type, taken before the
    // moves below empty the unique_ptrs. pages_ owns them.
    device_page_ = device.get();
    settings_page_ = settings.get();
    requests_page_ = requests.get();
    pages_.push_back(std::move(device));
    pages_.push_back(std::move(settings));
    pages_.push_back(std::make_unique<OperationsPage>(*this));
    pages_.push_back(std::make_unique<LivePage>(*this));
    pages_.push_back(std::move(requests));
}

Panel::~Panel() {
    // The worker ends first: nothing it delivers may reach the pages as they go.
    worker_.reset();
    if (reply_window_) DestroyWindow(reply_window_);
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
    // One button, Close: every page acts at once, nothing waits for an OK.
    ShowWindow(GetDlgItem(sheet_, IDOK), SW_HIDE);
    // Hiding alone would leave the button open to the keyboard, as the sheet's default button.
    EnableWindow(GetDlgItem(sheet_, IDOK), FALSE);
    SetDlgItemTextW(sheet_, IDCANCEL, L"Close");
    AddBusyLine();

    // What opening costs: the requests of tacto info, then those of tacto settings.
    device_page_->Read();
    settings_page_->Read();

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!PropSheet_IsDialogMessage(sheet_, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        // A modeless sheet does not destroy itself when Close is pressed: it only stops having a
        // current page, and a null handle here is the sign to leave the loop and destroy it.
        if (!PropSheet_GetCurrentPageHwnd(sheet_)) break;
    }
    HWND sheet = sheet_;
    // Cleared before the window goes, so that a worker's result dispatched from now on is dropped
    // by ReplyProc.
    sheet_ = nullptr;
    DestroyWindow(sheet);
    return 0;
}

void Panel::AddBusyLine() {
    RECT close, tabs;
    GetWindowRect(GetDlgItem(sheet_, IDCANCEL), &close);
    GetWindowRect(GetDlgItem(sheet_, kSheetTabs), &tabs);
    // A RECT is two POINTs in a row, hence the 2: both corners go from screen to sheet
    // coordinates.
    MapWindowPoints(nullptr, sheet_, reinterpret_cast<POINT*>(&close), 2);
    MapWindowPoints(nullptr, sheet_, reinterpret_cast<POINT*>(&tabs), 2);
    const HFONT font = reinterpret_cast<HFONT>(SendMessageW(sheet_, WM_GETFONT, 0, 0));
    const int height = close.bottom - close.top;
    // All sizes follow from the Close button, so the line scales with the font. With a button 24
    // high the bar is 72 wide with gaps of 8, and it stands 6 below the button's top, 12 high.
    const int bar = height * 3;
    const int gap = height / 3;
    const int left = tabs.left;
    const int right = close.left - gap;
    // "Ready", or what the panel does, at the left; the moving bar before Close while it works.
    busy_ = CreateWindowExW(0, L"STATIC", L"",
                            WS_CHILD | WS_VISIBLE | SS_NOPREFIX | SS_ENDELLIPSIS | SS_CENTERIMAGE,
                            left, close.top, right - bar - gap - left, height, sheet_,
                            reinterpret_cast<HMENU>(IDC_BUSY), instance_, nullptr);
    busy_progress_ = CreateWindowExW(
        0, PROGRESS_CLASSW, L"", WS_CHILD | PBS_MARQUEE, right - bar, close.top + height / 4, bar,
        height / 2, sheet_, reinterpret_cast<HMENU>(IDC_BUSY_PROGRESS), instance_, nullptr);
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

// Posting a null job under the tag ends the repetition at the worker. A run already finished may
// still have its message in the queue; with the tag erased, Finish ignores it.
void Panel::StopRepeating(int tag) {
    worker_->Repeat(tag, nullptr, 0);
    repeating_.erase(tag);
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

// The entry is copied and erased before the delivery runs, because a delivery may start further
// jobs, or ask a question whose message loop brings other results here meanwhile.
void Panel::Finish(JobDone* done) {
    Running running;
    const auto found = running_.find(done->tag);
    if (found != running_.end()) {
        running = found->second;
        running_.erase(found);
    } else {
        // A repeated job's run; one that was stopped meanwhile is dropped.
        const auto repeated = repeating_.find(done->tag);
        if (repeated == repeating_.end()) return;
        // The entry stays in repeating_, since the same tag comes back with the next run.
        running = repeated->second;
    }
    if (done->deliver) done->deliver();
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

// Called after each finished job, but it acts only on the first one and when the driver comes or
// goes. The first result tells the pages and does not read again, as Run has started those reads
// already; a later change from absent to loaded does.
void Panel::JudgeDevice(const tacto_tool::DeviceState& device) {
    const bool was_known = known_;
    const bool was_loaded = device_.loaded();
    known_ = true;
    device_ = device;
    if (was_known && was_loaded == device.loaded()) return;
    for (auto& page : pages_) {
        if (page->window()) page->OnDevice(device_);
    }
    LookForDriver(!device.loaded());
    // Back after it went away: what the pages show of it is read again.
    if (device.loaded() && was_known) ReadAgain();
}

void Panel::LookForDriver(bool look) {
    // Does nothing when the look is already as wanted. Tags start at 1, so 0 is free to mean that
    // no look runs.
    if (look == (looking_ != 0)) return;
    if (!look) {
        StopRepeating(looking_);
        looking_ = 0;
        return;
    }
    // An open tells when the driver is back; the worker judges it after every job.
    looking_ = Repeat(
        nullptr,
        [](tacto_tool::Backend&, std::vector<tacto_tool::TraceEntry>&) { return Delivery(); },
        kLookIntervalMs);
}

void Panel::ReadAgain() {
    device_page_->Read();
    settings_page_->Read();
}

}  // namespace tacto_panel

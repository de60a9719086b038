// The requests page: every request the panel sent, as tacto.exe --trace records them, in a list
// that asks for its cells as it draws them, so that a long watch stays cheap to show.
#include "files.h"
#include "meaning.h"
#include "pages.h"
#include "resource.h"
#include "trace.h"
#include "win.h"

namespace tacto_panel {
namespace {

// The order is that of the columns in OnInit: OnNotify compares these values with the subitem
// index that the list sends.
enum RequestColumn { kTime, kFrom, kOperation, kCode, kInput, kOutput, kOutcome };

// Requests kept at most; the oldest go first.
constexpr size_t kMostRequests = 100000;
// The reply bytes a row shows; more are summed up.
constexpr size_t kShownReplyBytes = 32;

const wchar_t kTextFiles[] = L"Text files (*.txt)\0*.txt\0All files (*.*)\0*.*\0";

const std::vector<Column> kRequestColumns = {
    {L"Time", 52},         {L"From", 40},          {L"Operation", 76},    {L"Code", 48},
    {L"Input", 110, true}, {L"Output", 100, true}, {L"Outcome", 90, true}};

// The filter's first entry: no filter.
const wchar_t kEveryOperation[] = L"(every operation)";

}  // namespace

RequestsPage::RequestsPage(Panel& panel, const PageRow& row) : Page(panel, row) {}

void RequestsPage::OnInit() {
    AddColumns(Item(IDC_REQUEST_LIST), kRequestColumns);
    HWND filter = Item(IDC_REQUEST_FILTER);
    SendMessageW(filter, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kEveryOperation));
    for (const auto& row : rows_) OfferOperation(row.operation);
    SendMessageW(filter, CB_SETCURSEL, 0, 0);
    Filter();
}

void RequestsPage::Layout() {
    const tacto_panel::Layout at(window_);
    const int h = at.height();
    at.PutEdges();
    at.PutList(IDC_REQUESTS_LABEL, IDC_REQUEST_LIST, 7);
    at.Put(IDC_FILTER_LABEL, 7, h - 40, 40, 8);
    at.Put(IDC_REQUEST_FILTER, 48, h - 42, 130, 200);
    at.Put(IDC_COPY, 184, h - 42, 54, 14);
    at.Put(IDC_SAVE_REQUESTS, 242, h - 42, 54, 14);
    at.Put(IDC_CLEAR_REQUESTS, 300, h - 42, 54, 14);
    FitColumns(Item(IDC_REQUEST_LIST), kRequestColumns);
}

void RequestsPage::Add(const wchar_t* from, std::vector<tacto_tool::TraceEntry> requests) {
    if (requests.empty()) return;
    HWND list = window_ ? Item(IDC_REQUEST_LIST) : nullptr;
    // The newest request stays in sight while the last row is: once the user scrolls away
    // from it, the list stays where they are. A list that is not shown is not scrolled.
    const int shown = int(shown_.size());
    if (list && IsWindowVisible(list))
        following_ =
            shown == 0 || ListView_GetTopIndex(list) + ListView_GetCountPerPage(list) >= shown;
    for (auto& request : requests) {
        const std::string operation = tacto_tool::RequestOperation(request);
        rows_.push_back({from, std::move(request), operation});
        if (filter_.empty() || filter_ == operation) shown_.push_back(first_ + rows_.size() - 1);
        if (window_) OfferOperation(operation);
    }
    bool dropped_now = false;
    while (rows_.size() > kMostRequests) {
        rows_.pop_front();
        ++first_;
        dropped_ = dropped_now = true;
    }
    if (dropped_now) {
        size_t gone = 0;
        while (gone < shown_.size() && shown_[gone] < first_) ++gone;
        shown_.erase(shown_.begin(), shown_.begin() + long(gone));
    }
    if (!window_) return;
    ListView_SetItemCountEx(list, int(shown_.size()), LVSICF_NOSCROLL | LVSICF_NOINVALIDATEALL);
    if (following_ && !shown_.empty()) ListView_EnsureVisible(list, int(shown_.size()) - 1, FALSE);
    InvalidateRect(list, nullptr, FALSE);
    SayCount();
}

void RequestsPage::OnShown() {
    if (following_ && !shown_.empty())
        ListView_EnsureVisible(Item(IDC_REQUEST_LIST), int(shown_.size()) - 1, FALSE);
}

void RequestsPage::OfferOperation(const std::string& operation) {
    if (!window_ || operation.empty()) return;
    HWND filter = Item(IDC_REQUEST_FILTER);
    const std::wstring name = Wide(operation);
    if (SendMessageW(filter, CB_FINDSTRINGEXACT, WPARAM(-1),
                     reinterpret_cast<LPARAM>(name.c_str())) != CB_ERR)
        return;
    // In the order of names, after "(every operation)".
    int at = 1;
    const int count = int(SendMessageW(filter, CB_GETCOUNT, 0, 0));
    for (; at < count; ++at) {
        wchar_t entry[128] = L"";
        if (SendMessageW(filter, CB_GETLBTEXTLEN, WPARAM(at), 0) >= 128) continue;
        SendMessageW(filter, CB_GETLBTEXT, WPARAM(at), reinterpret_cast<LPARAM>(entry));
        if (lstrcmpiW(entry, name.c_str()) > 0) break;
    }
    SendMessageW(filter, CB_INSERTSTRING, WPARAM(at), reinterpret_cast<LPARAM>(name.c_str()));
}

void RequestsPage::Filter() {
    shown_.clear();
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (filter_.empty() || rows_[i].operation == filter_) shown_.push_back(first_ + i);
    }
    if (!window_) return;
    HWND list = Item(IDC_REQUEST_LIST);
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
    ListView_SetItemCountEx(list, int(shown_.size()), 0);
    following_ = true;
    if (!shown_.empty()) ListView_EnsureVisible(list, int(shown_.size()) - 1, FALSE);
    SetItemText(window_, IDC_DETAILS, L"");
    SayCount();
}

const RequestsPage::Row& RequestsPage::Shown(size_t index) const {
    return rows_[shown_[index] - first_];
}

void RequestsPage::SayCount() {
    std::wstring said = std::to_wstring(rows_.size()) + L" requests";
    if (!filter_.empty()) {
        said =
            std::to_wstring(shown_.size()) + L" of " + said + L" shown, those of " + Wide(filter_);
    }
    if (dropped_)
        said += L" (the oldest beyond " + std::to_wstring(kMostRequests) + L" are dropped)";
    Say(said);
}

void RequestsPage::OnCommand(int id, int code) {
    if (id == IDC_REQUEST_FILTER && code == CBN_SELCHANGE) {
        HWND filter = Item(IDC_REQUEST_FILTER);
        const int chosen = int(SendMessageW(filter, CB_GETCURSEL, 0, 0));
        std::string operation;
        if (chosen > 0) {
            std::wstring name(size_t(SendMessageW(filter, CB_GETLBTEXTLEN, WPARAM(chosen), 0)) + 1,
                              L'\0');
            SendMessageW(filter, CB_GETLBTEXT, WPARAM(chosen), reinterpret_cast<LPARAM>(&name[0]));
            name.resize(name.size() - 1);
            ToAnsi(name, &operation);
        }
        filter_ = operation;
        Filter();
        return;
    }
    if (code != BN_CLICKED) return;
    if (id == IDC_COPY) {
        const bool chosen = ListView_GetSelectedCount(Item(IDC_REQUEST_LIST)) > 0;
        const std::wstring text = Lines(chosen);
        if (text.empty()) {
            Say(L"No request to copy");
        } else if (CopyToClipboard(window_, text)) {
            Say(chosen            ? L"Copied the chosen requests"
                : filter_.empty() ? L"Copied every request"
                                  : L"Copied every request shown");
        } else {
            Say(L"The clipboard cannot be opened: nothing copied");
        }
    }
    if (id == IDC_SAVE_REQUESTS) Save();
    if (id == IDC_CLEAR_REQUESTS) {
        first_ += rows_.size();
        rows_.clear();
        shown_.clear();
        dropped_ = false;
        ListView_SetItemCountEx(Item(IDC_REQUEST_LIST), 0, 0);
        SetItemText(window_, IDC_DETAILS, L"");
        Say(L"Cleared: the requests from now on are listed");
    }
}

INT_PTR RequestsPage::OnNotify(NMHDR* header) {
    if (header->idFrom != IDC_REQUEST_LIST) return 0;
    if (header->code == LVN_KEYDOWN && reinterpret_cast<NMLVKEYDOWN*>(header)->wVKey == 'C' &&
        GetKeyState(VK_CONTROL) < 0) {
        OnCommand(IDC_COPY, BN_CLICKED);
        return 0;
    }
    if (header->code == LVN_ITEMCHANGED) {
        // The chosen request whole, as its line of the trace.
        const int chosen = ChosenRow(Item(IDC_REQUEST_LIST));
        SetItemText(
            window_, IDC_DETAILS,
            chosen >= 0 && size_t(chosen) < shown_.size() ? Line(Shown(size_t(chosen))) : L"");
        return 0;
    }
    if (header->code != LVN_GETDISPINFOW) return 0;
    LVITEMW& item = reinterpret_cast<NMLVDISPINFOW*>(header)->item;
    if (!(item.mask & LVIF_TEXT) || item.iItem < 0 || size_t(item.iItem) >= shown_.size()) return 0;
    const Row& row = Shown(size_t(item.iItem));
    const tacto_tool::TraceEntry& request = row.request;
    switch (item.iSubItem) {
        case kTime:
            cell_ = ClockText(request.sent);
            break;
        case kFrom:
            cell_ = row.from;
            break;
        case kOperation:
            cell_ = Wide(row.operation);
            break;
        case kCode:
            cell_ = Wide(tacto_tool::Hex(request.code));
            break;
        case kInput:
            cell_ = request.input.empty() ? L"none"
                                          : std::to_wstring(request.input.size()) + L" bytes: " +
                                                Wide(tacto_tool::TracedInputText(request));
            break;
        case kOutput:
            cell_ = std::to_wstring(request.output.size()) + L" of " +
                    std::to_wstring(request.output_size) + L" bytes" +
                    (request.output.empty()
                         ? L""
                         : L": " + Wide(tacto_tool::HexBytes(request.output, kShownReplyBytes)));
            break;
        case kOutcome:
            cell_ = request.succeeded ? L"done"
                                      : L"error " + std::to_wstring(request.error) + L": " +
                                            Wide(tacto_tool::RequestErrorText(request));
            break;
        default:
            cell_.clear();
    }
    item.pszText = const_cast<LPWSTR>(cell_.c_str());
    return 0;
}

std::wstring RequestsPage::Line(const Row& row) const {
    return ClockText(row.request.sent) + L"  " + row.from +
           Wide(tacto_tool::TraceLine(row.request));
}

std::wstring RequestsPage::Lines(bool chosen_only) const {
    std::wstring text;
    HWND list = Item(IDC_REQUEST_LIST);
    for (size_t i = 0; i < shown_.size(); ++i) {
        if (chosen_only && !(ListView_GetItemState(list, int(i), LVIS_SELECTED) & LVIS_SELECTED))
            continue;
        text += Line(Shown(i)) + L"\r\n";
    }
    return text;
}

void RequestsPage::Save() {
    std::string path, text;
    if (!ChoosePath(true, kTextFiles, L"txt", &path)) return;
    // The lines are the core's, which are ASCII: the name of a value included.
    ToAnsi(Lines(false), &text);
    std::string error;
    if (!tacto_tool::WriteFileWhole(path, text, &error)) {
        Say(error + "; nothing saved");
        return;
    }
    Say("Saved " + std::to_string(shown_.size()) + " requests to " + path);
}

}  // namespace tacto_panel

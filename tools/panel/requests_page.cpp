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

}  // namespace

RequestsPage::RequestsPage(Panel& panel) : Page(panel, IDD_REQUESTS, L"Requests") {}

// The page's window is made when its tab is first opened, so rows_ may already hold the requests
// of earlier jobs; the count makes the list show them.
void RequestsPage::OnInit() {
    AddColumns(Item(IDC_REQUEST_LIST), {{L"Time", 52},
                                        {L"From", 40},
                                        {L"Operation", 76},
                                        {L"Code", 50},
                                        {L"Input", 120},
                                        {L"Output", 110},
                                        {L"Outcome", 120}});
    ListView_SetItemCountEx(Item(IDC_REQUEST_LIST), int(rows_.size()), LVSICF_NOSCROLL);
    SayCount();
}

// Collects requests whether or not the page has a window. Only the part after the window check
// touches controls.
void RequestsPage::Add(const wchar_t* from, std::vector<tacto_tool::TraceEntry> requests) {
    if (requests.empty()) return;
    for (auto& request : requests) rows_.push_back({from, std::move(request)});
    // With 99,990 rows kept and 25 added, the 15 oldest go. dropped_ then stays set until the list
    // is cleared, so that the status line keeps saying the list is not whole.
    while (rows_.size() > kMostRequests) {
        rows_.pop_front();
        dropped_ = true;
    }
    if (!window_) return;
    HWND list = Item(IDC_REQUEST_LIST);
    ListView_SetItemCountEx(list, int(rows_.size()), LVSICF_NOSCROLL | LVSICF_NOINVALIDATEALL);
    // The list holds no text of its own. When old rows are dropped, each index stands for another
    // request although the count is the same, so the visible cells must be asked for again. No
    // erase of the background, against flicker.
    InvalidateRect(list, nullptr, FALSE);
    SayCount();
}

void RequestsPage::SayCount() {
    Say(std::to_wstring(rows_.size()) + L" requests" +
        (dropped_ ? L" (the oldest beyond " + std::to_wstring(kMostRequests) + L" are dropped)"
                  : L""));
}

void RequestsPage::OnCommand(int id, int code) {
    if (code != BN_CLICKED) return;
    if (id == IDC_COPY) {
        // With nothing selected, Copy takes the whole list. The text is then empty only when there
        // are no rows at all.
        const bool chosen = ListView_GetSelectedCount(Item(IDC_REQUEST_LIST)) > 0;
        const std::wstring text = Lines(chosen);
        if (text.empty()) {
            Say(L"No request to copy");
        } else if (CopyToClipboard(window_, text)) {
            Say(chosen ? L"Copied the chosen requests" : L"Copied every request");
        } else {
            Say(L"The clipboard cannot be opened: nothing copied");
        }
    }
    if (id == IDC_SAVE_REQUESTS) Save();
    if (id == IDC_CLEAR_REQUESTS) {
        // rows_ and the list's count must change together, or the list would go on asking for rows
        // that are gone.
        rows_.clear();
        dropped_ = false;
        ListView_SetItemCountEx(Item(IDC_REQUEST_LIST), 0, 0);
        Say(L"Cleared: the requests from now on are listed");
    }
}

// Answers the list's two notifications that matter here: Ctrl+C, which is passed on as a press of
// the Copy button, and the request for the text of one cell, picked by row and column.
INT_PTR RequestsPage::OnNotify(NMHDR* header) {
    if (header->idFrom != IDC_REQUEST_LIST) return 0;
    if (header->code == LVN_KEYDOWN && reinterpret_cast<NMLVKEYDOWN*>(header)->wVKey == 'C' &&
        GetKeyState(VK_CONTROL) < 0) {
        OnCommand(IDC_COPY, BN_CLICKED);
        return 0;
    }
    if (header->code != LVN_GETDISPINFOW) return 0;
    LVITEMW& item = reinterpret_cast<NMLVDISPINFOW*>(header)->item;
    // The list can ask for an index from before its count was last changed, so the range is
    // checked against rows_ itself.
    if (!(item.mask & LVIF_TEXT) || item.iItem < 0 || size_t(item.iItem) >= rows_.size()) return 0;
    const Row& row = rows_[size_t(item.iItem)];
    const tacto_tool::TraceEntry& request = row.request;
    switch (item.iSubItem) {
        case kTime:
            cell_ = ClockText(request.sent);
            break;
        case kFrom:
            cell_ = row.from;
            break;
        case kOperation:
            cell_ = Wide(tacto_tool::RequestOperation(request));
            break;
        case kCode:
            cell_ = Wide(tacto_tool::Hex(request.code));
            break;
        case kInput:
            cell_ = request.input.empty() ? L"none"
                                          : std::to_wstring(request.input.size()) + L" bytes: " +
                                                Wide(tacto_tool::TracedInputText(request));
            break;
        // The bytes received, then the size of the buffer offered: a reply of 8 bytes into room
        // for 64 reads "8 of 64 bytes: " and the bytes in hex.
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
    // The list reads the text after this returns, so it must lie in a member, not in a local. It
    // holds until the next cell is asked for, which overwrites it.
    item.pszText = const_cast<LPWSTR>(cell_.c_str());
    return 0;
}

std::wstring RequestsPage::Line(const Row& row) const {
    return ClockText(row.request.sent) + L"  " + row.from +
           Wide(tacto_tool::TraceLine(row.request));
}

// Item indexes of the list are indexes into rows_, so the selection can be asked for row by row.
// Each line ends in CR LF, the last one too, as the clipboard and text files on Windows expect.
std::wstring RequestsPage::Lines(bool chosen_only) const {
    std::wstring text;
    HWND list = Item(IDC_REQUEST_LIST);
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (chosen_only && !(ListView_GetItemState(list, int(i), LVIS_SELECTED) & LVIS_SELECTED))
            continue;
        text += Line(rows_[i]) + L"\r\n";
    }
    return text;
}

void RequestsPage::Save() {
    std::string path, text;
    // Requests may still arrive while the file dialog is open. The lines are built after it
    // closes, so they and the count in the message below belong to the same rows.
    if (!ChoosePath(true, kTextFiles, L"txt", &path)) return;
    // The lines are the core's, which are ASCII: the name of a value included.
    ToAnsi(Lines(false), &text);
    std::string error;
    if (!tacto_tool::WriteFileWhole(path, text, &error)) {
        Say(error + "; nothing saved");
        return;
    }
    // Saves all rows; unlike Copy, it does not look at the selection.
    Say("Saved " + std::to_string(rows_.size()) + " requests to " + path);
}

}  // namespace tacto_panel

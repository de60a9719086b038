// The operations page: every operation of the catalogue by family, a form of the arguments that
// a call takes (the buffers it fills are the panel's), and the call judged by its result kind,
// as tacto call does it.
#include <algorithm>
#include <cctype>

#include "core/driver_channel.h"
#include "invoke.h"
#include "meaning.h"
#include "pages.h"
#include "resource.h"
#include "tacto.h"
#include "trace.h"
#include "win.h"

namespace tacto_panel {
namespace {

// Where the rows of the form start, and how far apart they are, in dialog units; more rows
// than kRowsInOneColumn go in two columns.
constexpr int kFirstRowTop = 86;
constexpr int kRowStep = 13;
constexpr size_t kRowsInOneColumn = 4;
// The tree's width: its share of the page's, within these bounds, so that a family's name shows
// whole.
constexpr int kNarrowestTree = 180;
constexpr int kWidestTree = 230;
// The reply bytes a field shows in hex; more are summed up.
constexpr size_t kShownReplyBytes = 64;

// The lParam of a family's item in the tree. Operations carry their index, which is never
// negative, so OnNotify can tell the two apart and Find never matches a family.
constexpr LPARAM kFamilyItem = -1;

// The cast matters: std::tolower is undefined for a negative value other than EOF, which a plain
// char above 127 can be.
std::string Lower(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The result of a call as the page shows it, a line each, with Windows line ends.
std::wstring ResultText(const tacto_tool::Call& call, const tacto_tool::CallReport& report) {
    std::vector<std::string> lines = {tacto_tool::CallHead(call)};
    lines.push_back("result      " + tacto_tool::Hex(report.outcome.result) + " (" +
                    tacto_tool::ResultWords(call, report) + ")");
    if (!report.done) lines.push_back("why         " + report.problem);
    lines.push_back("last error  " + std::to_string(report.outcome.last_error) + ": " +
                    TactoLastErrorText(report.outcome.last_error));
    for (const auto& box : report.boxes) {
        lines.push_back("warning box \"" + box.title + "\": \"" + box.text +
                        "\" (the panel answered it with OK)");
    }
    for (const auto& field : tacto_tool::ReplyFields(call)) {
        std::string value;
        const std::vector<DWORD> words = tacto_tool::Words32(field.bytes, 0, field.bytes.size());
        // Fields of four, two or one bytes are shown as numbers; every other size, an empty field
        // included, goes to the hex form below.
        if (field.bytes.size() == 4) {
            value = std::to_string(words[0]) + " (" + tacto_tool::Hex(words[0]) + ")";
        } else if (field.bytes.size() == 2 || field.bytes.size() == 1) {
            // The low byte comes first: the bytes 34 12 in hex make 0x1234, shown as 4660.
            const DWORD number =
                field.bytes[0] | (field.bytes.size() == 2 ? field.bytes[1] << 8 : 0);
            value = std::to_string(number);
        } else {
            value = std::to_string(field.bytes.size()) +
                    " bytes: " + tacto_tool::HexBytes(field.bytes, kShownReplyBytes);
        }
        lines.push_back("reply       " + field.name + " at " + std::to_string(field.offset) + ": " +
                        value + (field.content.empty() ? "" : "; " + field.content));
    }
    if (report.requests.empty()) lines.push_back("requests    none reached the driver");
    for (const auto& request : report.requests) lines.push_back(tacto_tool::TraceLine(request));
    std::wstring text;
    for (const auto& line : lines) text += Wide(line) + L"\r\n";
    return text;
}

// The result box is read only: Tab and Escape are the sheet's, as in any other control, rather
// than kept in the box as a multiline edit keeps them.
LRESULT CALLBACK ResultProc(HWND box, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                            DWORD_PTR) {
    // Only these two flags are cleared from the edit's own answer, so the other keys it asks for,
    // such as the arrows, still reach it.
    if (message == WM_GETDLGCODE)
        return DefSubclassProc(box, message, wparam, lparam) & ~(DLGC_WANTALLKEYS | DLGC_WANTTAB);
    // The subclass has to come off before the window is gone. The procedure and the id 0 are the
    // pair that OnInit set it with.
    if (message == WM_NCDESTROY) RemoveWindowSubclass(box, &ResultProc, 0);
    return DefSubclassProc(box, message, wparam, lparam);
}

}  // namespace

OperationsPage::OperationsPage(Panel& panel, const PageRow& row) : Page(panel, row) {}

// Enter in an argument calls, as Call does.
LRESULT CALLBACK OperationsPage::ArgumentProc(HWND edit, UINT message, WPARAM wparam, LPARAM lparam,
                                              UINT_PTR, DWORD_PTR self) {
    auto page = reinterpret_cast<OperationsPage*>(self);
    switch (message) {
        case WM_GETDLGCODE:
            if (lparam && reinterpret_cast<const MSG*>(lparam)->message == WM_KEYDOWN &&
                reinterpret_cast<const MSG*>(lparam)->wParam == VK_RETURN)
                return DLGC_WANTALLKEYS | DefSubclassProc(edit, message, wparam, lparam);
            break;
        case WM_KEYDOWN:
            if (wparam == VK_RETURN) {
                page->CallChosen();
                return 0;
            }
            break;
        case WM_CHAR:
            if (wparam == L'\r') return 0;  // no beep
            break;
        case WM_NCDESTROY:
            RemoveWindowSubclass(edit, &OperationsPage::ArgumentProc, 0);
            break;
    }
    return DefSubclassProc(edit, message, wparam, lparam);
}

void OperationsPage::OnInit() {
    SetWindowSubclass(Item(IDC_RESULT), &ResultProc, 0, 0);
    for (int row = 0; row < TACTO_ARG_ROWS; ++row)
        SetWindowSubclass(Item(IDC_ARG + row), &OperationsPage::ArgumentProc, 0,
                          reinterpret_cast<DWORD_PTR>(this));
    HWND tree = Item(IDC_OPERATION_TREE);
    const auto& operations = tacto_tool::Operations();
    HTREEITEM family = nullptr;
    for (size_t i = 0; i < operations.size(); ++i) {
        const tacto_tool::Operation& operation = operations[i];
        TVINSERTSTRUCTW insert = {};
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT | TVIF_PARAM;
        if (operation.starts_family || !family) {
            const std::wstring title = Wide(operation.family);
            insert.hParent = TVI_ROOT;
            insert.item.pszText = const_cast<LPWSTR>(title.c_str());
            insert.item.lParam = kFamilyItem;
            family = TreeView_InsertItem(tree, &insert);
        }
        // Marked as tacto operations marks them: these can show the library's warning box.
        const std::wstring name = Wide(operation.name) +
                                  (operation.result.box != tacto_tool::Box::None ? L" [box]" : L"");
        insert.hParent = family;
        insert.item.pszText = const_cast<LPWSTR>(name.c_str());
        insert.item.lParam = LPARAM(i);
        TreeView_InsertItem(tree, &insert);
    }
    Say(L"Choose an operation, or type its name under Find. Operations marked [box] can show the "
        L"library's warning box; the panel fills each size word, and answers a box that shows.");
    Choose(nullptr);
}

void OperationsPage::OnDevice(const tacto_tool::DeviceState& device) {
    SayDriver(device,
              L"The driver is loaded: each call sends its requests to " + Wide(device.path) + L".",
              L": every request fails with that error; a call still shows what the library does "
              L"without it.");
}

void OperationsPage::OnCommand(int id, int code) {
    if (id == IDC_FIND && code == EN_CHANGE) Find();
    if (id == IDC_CALL && code == BN_CLICKED) CallChosen();
    // The argument boxes have consecutive ids from IDC_ARG, so the id gives the row, and rows_
    // turns the row into the parameter's index. The size check comes before that lookup, since
    // there can be more boxes than the operation has arguments.
    if (id >= IDC_ARG && id < IDC_ARG + TACTO_ARG_ROWS && code == EN_SETFOCUS && chosen_ &&
        size_t(id - IDC_ARG) < rows_.size()) {
        const tacto_tool::Param& param = chosen_->params[rows_[size_t(id - IDC_ARG)]];
        SetItemText(window_, IDC_ARG_HINT,
                    Wide(std::string(param.name) + " (" + param.type +
                         "): " + tacto_tool::ArgKindText(param)));
    }
}

INT_PTR OperationsPage::OnNotify(NMHDR* header) {
    if (header->idFrom != IDC_OPERATION_TREE || header->code != TVN_SELCHANGEDW) return 0;
    const TVITEMW& chosen = reinterpret_cast<NMTREEVIEWW*>(header)->itemNew;
    const LPARAM index = chosen.hItem ? chosen.lParam : kFamilyItem;
    const auto& operations = tacto_tool::Operations();
    Choose(index >= 0 && size_t(index) < operations.size() ? &operations[size_t(index)] : nullptr);
    return 0;
}

void OperationsPage::Find() {
    std::string typed;
    if (!ToAnsi(WindowText(Item(IDC_FIND)), &typed) || typed.empty()) return;
    // The operation of that name or export name, else the first whose names hold the text.
    std::string export_name;
    const tacto_tool::Operation* found = tacto_tool::FindOperation(typed, &export_name);
    const std::string wanted = Lower(typed);
    for (const auto& operation : tacto_tool::Operations()) {
        if (found) break;
        for (const auto& name : tacto_tool::ExportNames(operation)) {
            if (Lower(name).find(wanted) != std::string::npos) {
                found = &operation;
                export_name = name;
                break;
            }
        }
    }
    if (!found) {
        // Nothing of the operation before stays: neither its form nor its result.
        TreeView_SelectItem(Item(IDC_OPERATION_TREE), nullptr);
        Choose(nullptr);
        Say("No operation's name holds \"" + typed + "\"");
        return;
    }
    HWND tree = Item(IDC_OPERATION_TREE);
    const size_t index = size_t(found - tacto_tool::Operations().data());
    for (HTREEITEM family = TreeView_GetRoot(tree); family;
         family = TreeView_GetNextSibling(tree, family)) {
        for (HTREEITEM item = TreeView_GetChild(tree, family); item;
             item = TreeView_GetNextSibling(tree, item)) {
            TVITEMW data = {};
            data.mask = TVIF_PARAM;
            data.hItem = item;
            TreeView_GetItem(tree, &data);
            if (data.lParam != LPARAM(index)) continue;
            TreeView_SelectItem(tree, item);
            TreeView_EnsureVisible(tree, item);
        }
    }
    // The export name typed, where the user typed one.
    HWND names = Item(IDC_EXPORT_NAME);
    const int at = int(SendMessageW(names, CB_FINDSTRINGEXACT, WPARAM(-1),
                                    reinterpret_cast<LPARAM>(Wide(export_name).c_str())));
    if (at >= 0) SendMessageW(names, CB_SETCURSEL, WPARAM(at), 0);
}

void OperationsPage::Choose(const tacto_tool::Operation* operation) {
    chosen_ = operation;
    rows_.clear();
    HWND names = Item(IDC_EXPORT_NAME);
    SendMessageW(names, CB_RESETCONTENT, 0, 0);
    std::string supplied;
    if (operation) {
        for (const auto& name : tacto_tool::ExportNames(*operation))
            SendMessageW(names, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(name).c_str()));
        SendMessageW(names, CB_SETCURSEL, 0, 0);
        for (size_t i = 0; i < operation->params.size(); ++i) {
            const tacto_tool::Param& param = operation->params[i];
            if (tacto_tool::TakesArgument(param)) {
                rows_.push_back(i);
            } else {
                supplied += (supplied.empty() ? "" : ", ") + std::string(param.name);
            }
        }
    }
    for (size_t row = 0; row < TACTO_ARG_ROWS; ++row) {
        const bool shown = row < rows_.size();
        if (shown) {
            const tacto_tool::Param& param = operation->params[rows_[row]];
            SetItemText(window_, IDC_ARG_LABEL + int(row),
                        L"&" + std::to_wstring(row + 1) + L" " + Wide(param.name));
            SetItemText(window_, IDC_ARG + int(row),
                        Wide(tacto_tool::ArgumentDefault(*operation, rows_[row])));
        }
        ShowWindow(Item(IDC_ARG_LABEL + int(row)), shown ? SW_SHOW : SW_HIDE);
        ShowWindow(Item(IDC_ARG + int(row)), shown ? SW_SHOW : SW_HIDE);
    }
    EnableWindow(Item(IDC_CALL), operation != nullptr);
    EnableWindow(names, operation != nullptr);
    if (!operation) {
        SetItemText(window_, IDC_OPERATION_TITLE, L"No operation chosen");
        SetItemText(window_, IDC_OPERATION_ABOUT, L"");
        SetItemText(window_, IDC_SUPPLIED, L"");
        SetItemText(window_, IDC_RESULT, L"");
        SetItemText(window_, IDC_ARG_HINT, L"");
        Layout();
        return;
    }
    std::string exports;
    for (const auto& name : tacto_tool::ExportNames(*operation))
        exports += (exports.empty() ? "" : ", ") + name;
    SetItemText(
        window_, IDC_OPERATION_TITLE,
        Wide(std::string(operation->name) + " (" + operation->family + ")" +
             (operation->result.box != tacto_tool::Box::None
                  ? ": can show the warning box, code " + std::to_string(operation->result.box_code)
                  : "")));
    SetItemText(window_, IDC_OPERATION_ABOUT,
                Wide(exports + "\nfunction " + tacto_tool::FunctionText(*operation) +
                     "\nresult: " + tacto_tool::ResultText(*operation)));
    SetItemText(window_, IDC_SUPPLIED,
                supplied.empty() ? L"" : L"the panel supplies " + Wide(supplied));
    SetItemText(window_, IDC_ARG_HINT,
                rows_.empty() ? L"It takes no argument."
                              : L"Numbers in decimal or 0x hex; buffers as hex bytes, - for zeros "
                                L"(the size word filled in), null, or @ and a file.");
    // What the call will do, until it is called.
    std::wstring about = L"input   " + Wide(tacto_tool::InputText(*operation)) + L"\r\noutput  " +
                         Wide(tacto_tool::OutputText(*operation));
    const std::string note = tacto_tool::AboutText(*operation);
    if (!note.empty()) about += L"\r\nnote    " + Wide(note);
    SetItemText(window_, IDC_RESULT, about);
    Layout();
}

void OperationsPage::Layout() {
    const tacto_panel::Layout at(window_);
    const int w = at.width(), h = at.height();
    at.PutEdges();
    const int tree = std::max(kNarrowestTree, std::min(kWidestTree, w * 2 / 5));
    at.Put(IDC_FIND_LABEL, 7, 29, 22, 8);
    at.Put(IDC_FIND, 30, 27, tree - 23, 12);
    at.Put(IDC_OPERATION_TREE, 7, 43, tree, h - 43 - 24);
    const int x = 7 + tree + 6, across = w - x - 7;
    // The title in two lines, so that a long one shows whole.
    at.Put(IDC_OPERATION_TITLE, x, 27, across, 16);
    at.Put(IDC_OPERATION_ABOUT, x, 43, across, 24);
    at.Put(IDC_NAME_LABEL, x, 71, 24, 8);
    at.Put(IDC_EXPORT_NAME, x + 26, 69, across - 26 - 56, 100);
    at.Put(IDC_CALL, x + across - 50, 69, 50, 14);
    // The shown rows, down the first column and then the second.
    const size_t rows = rows_.size();
    const size_t columns = rows > kRowsInOneColumn ? 2 : 1;
    const size_t down = (rows + columns - 1) / columns;
    const int column_width = (across - int(columns - 1) * 6) / int(columns);
    const int label = columns == 1 ? 60 : 44;
    for (size_t row = 0; row < TACTO_ARG_ROWS; ++row) {
        if (row >= rows) {
            at.Put(IDC_ARG_LABEL + int(row), 0, 0, 0, 0);
            at.Put(IDC_ARG + int(row), 0, 0, 0, 0);
            continue;
        }
        const int left = x + int(row / down) * (column_width + 6);
        const int top = kFirstRowTop + int(row % down) * kRowStep;
        at.Put(IDC_ARG_LABEL + int(row), left, top + 2, label, 8);
        at.Put(IDC_ARG + int(row), left + label + 2, top, column_width - label - 2, 12);
    }
    int top = kFirstRowTop + int(down) * kRowStep + 1;
    at.Put(IDC_ARG_HINT, x, top, across, 16);
    top += 17;
    at.Put(IDC_SUPPLIED, x, top, across, 8);
    top += 10;
    at.Put(IDC_RESULT_LABEL, x, top, 40, 8);
    top += 9;
    at.Put(IDC_RESULT, x, top, across, h - 24 - top);
}

// Collects the texts of the form, has PrepareCall turn them into a call, and hands that to Start.
// Any refusal on the way returns before Start, so a bad argument means that nothing is sent. The
// arguments are passed in the order of rows_, without the parameters that the panel supplies.
void OperationsPage::CallChosen() {
    if (!chosen_) return;
    std::vector<std::string> arguments;
    for (size_t row = 0; row < rows_.size(); ++row) {
        std::string argument;
        if (!ToAnsi(WindowText(Item(IDC_ARG + int(row))), &argument)) {
            Say(L"Argument " + std::to_wstring(row + 1) +
                L" has characters that no argument takes: nothing called");
            return;
        }
        arguments.push_back(argument);
    }
    const std::wstring export_name = WindowText(Item(IDC_EXPORT_NAME));
    std::string name;
    ToAnsi(export_name, &name);
    // Shared, because both the function that makes the call and the Delivery that shows its result
    // use it after CallChosen has returned.
    auto call = std::make_shared<tacto_tool::Call>();
    std::string error;
    if (!tacto_tool::PrepareCall(*chosen_, name, arguments, call.get(), &error)) {
        Say(error + "; nothing called");
        return;
    }
    // The work is in two steps: this function makes the call and touches no control, and the
    // Delivery it returns does all the work on the window.
    Start(L"Calling " + export_name,
          [this, call](tacto_tool::Backend& backend, std::vector<tacto_tool::TraceEntry>& kept) {
              tacto_tool::CallReport report;
              std::string why;
              const bool ran = tacto_tool::RunCall(backend, *call, &report, &why);
              // Copied rather than moved, since the Delivery needs the report with its requests
              // for ResultText. It is done whether or not the call ran.
              kept = report.requests;
              return Delivery([this, call, report, ran, why] {
                  // When the call could not be run there is no outcome to show: only the reason is
                  // said, and the result box keeps its text.
                  if (!ran) {
                      Say(why);
                      return;
                  }
                  SetItemText(window_, IDC_RESULT, ResultText(*call, report));
                  Say(call->export_name + ": " + report.verdict);
              });
          });
}

}  // namespace tacto_panel

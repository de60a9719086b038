// The device page: what tacto info shows, a row a query, and the touchpad's on/off state with
// the on/off utility's answer, asked for by the user (the utility is another program).
#include "invoke.h"
#include "pages.h"
#include "resource.h"
#include "tacto.h"
#include "win.h"

namespace tacto_panel {
namespace {

// A call of the operation with no argument from the user, judged by its kind.
tacto_tool::CallReport CallOperation(tacto_tool::Backend& backend, const char* name,
                                     std::vector<tacto_tool::TraceEntry>& kept,
                                     std::vector<BYTE>* reply) {
    // The steps run in order and stop at the first that fails. The report then carries the error
    // text, and neither `kept` nor `reply` is touched.
    tacto_tool::CallReport report;
    std::string export_name, error;
    tacto_tool::Call call;
    const tacto_tool::Operation* operation = tacto_tool::FindOperation(name, &export_name);
    if (!operation || !tacto_tool::PrepareCall(*operation, export_name, {}, &call, &error) ||
        !tacto_tool::RunCall(backend, call, &report, &error)) {
        report.problem = error;
        return report;
    }
    kept.insert(kept.end(), report.requests.begin(), report.requests.end());
    // Only the call's first buffer is handed back. A call without buffers leaves `reply` as the
    // caller made it, so the caller has to check for an empty one.
    if (reply && !call.buffers.empty()) *reply = call.buffers.front().bytes;
    return report;
}

// OnInit adds the columns from this table and Layout fits them from it, so the two must keep using
// the same one.
const std::vector<Column> kDeviceColumns = {{L"Item", 80}, {L"Value", 360, true}};

}  // namespace

DevicePage::DevicePage(Panel& panel, const PageRow& row) : Page(panel, row) {}

void DevicePage::OnInit() {
    // The columns come first, since the rows that Show adds fill both of them. Nothing has been
    // read at this point, so Show puts up its "reading..." row.
    AddColumns(Item(IDC_DEVICE_LIST), kDeviceColumns);
    Show();
}

void DevicePage::Layout() {
    // Qualified, because inside this method the bare name Layout means the method itself.
    const tacto_panel::Layout at(window_);
    at.PutEdges();
    at.PutList(IDC_DEVICE_LABEL, IDC_DEVICE_LIST, 27);
    const int h = at.height();
    // The buttons stand in one row with gaps of 4: the first ends at 7 + 60 = 67 and the next
    // starts at 71, which ends at 171, and the last starts at 175. A change of one width moves
    // those after it.
    at.Put(IDC_REFRESH, 7, h - 42, 60, 14);
    at.Put(IDC_ASK_ONOFF, 71, h - 42, 100, 14);
    at.Put(IDC_COPY_DEVICE, 175, h - 42, 60, 14);
    FitColumns(Item(IDC_DEVICE_LIST), kDeviceColumns);
}

void DevicePage::OnCommand(int id, int code) {
    if (code != BN_CLICKED) return;
    if (id == IDC_REFRESH) Read();
    if (id == IDC_ASK_ONOFF) AskOnOff();
    if (id == IDC_COPY_DEVICE) Copy();
}

INT_PTR DevicePage::OnNotify(NMHDR* header) {
    if (header->idFrom != IDC_DEVICE_LIST) return 0;
    HWND list = Item(IDC_DEVICE_LIST);
    // Ctrl+C in the list does what the copy button does; GetKeyState is negative while the key is
    // down.
    if (header->code == LVN_KEYDOWN && reinterpret_cast<NMLVKEYDOWN*>(header)->wVKey == 'C' &&
        GetKeyState(VK_CONTROL) < 0) {
        Copy();
    } else if (header->code == LVN_ITEMCHANGED) {
        // The chosen row whole, however narrow the column of its value.
        const int row = ChosenRow(list);
        std::wstring text;
        // With no row chosen the text stays empty, which clears the details.
        if (row >= 0) {
            wchar_t item[256] = L"", value[4096] = L"";
            ListView_GetItemText(list, row, 0, item, 256);
            ListView_GetItemText(list, row, 1, value, 4096);
            text = std::wstring(item) + L": " + value;
        }
        SetItemText(window_, IDC_DETAILS, text);
    }
    return 0;
}

void DevicePage::Copy() {
    HWND list = Item(IDC_DEVICE_LIST);
    // Copies what the list shows rather than report_, so a copy before the first reading holds the
    // "reading..." row. Values are cut at 4095 characters by the buffer.
    std::wstring text = WindowText(Item(IDC_DRIVER_LINE)) + L"\r\n";
    for (int row = 0; row < ListView_GetItemCount(list); ++row) {
        wchar_t item[256] = L"", value[4096] = L"";
        ListView_GetItemText(list, row, 0, item, 256);
        ListView_GetItemText(list, row, 1, value, 4096);
        text += std::wstring(item) + L": " + value + L"\r\n";
    }
    Say(CopyToClipboard(window_, text) ? L"Copied every row, as text for a ticket"
                                       : L"The clipboard cannot be opened: nothing copied");
}

void DevicePage::Read() {
    // The outer function only gathers the report; the page's members and its window change in the
    // Delivery that it returns. The report is captured by value because the local one is gone when
    // the delivery runs.
    Start(L"Reading the device",
          [this](tacto_tool::Backend& backend, std::vector<tacto_tool::TraceEntry>&) {
              tacto_tool::InfoReport report = tacto_tool::ReadInfo(backend.Description());
              return Delivery([this, report] {
                  report_ = report;
                  // Set after a failed reading too, so that Show drops the "reading..." row; the
                  // problem is told by the message below.
                  read_ = true;
                  Show();
                  Say(report_.problem.empty() ? std::string("Read every query")
                                              : "Not one query was answered: " + report_.problem);
              });
          });
}

void DevicePage::AskOnOff() {
    Start(L"Asking the driver and the on/off utility", [this](tacto_tool::Backend& backend,
                                                              std::vector<tacto_tool::TraceEntry>&
                                                                  kept) {
        // The two calls are judged apart, so one can fail and the other still be shown. The state
        // is taken from the reply's bytes, the utility's answer from the call's result. With 1 and
        // 0 the row reads "on/off state 1 (the driver's own value); the on/off utility's answer
        // 0".
        std::vector<BYTE> reply;
        const tacto_tool::CallReport state =
            CallOperation(backend, "GetTouchPadDisable", kept, &reply);
        const tacto_tool::CallReport answer =
            CallOperation(backend, "GetTPOnOffStatus", kept, nullptr);
        // A finished call is not enough to show a state: words[0] exists only if the reply held a
        // whole 32-bit word.
        const std::vector<DWORD> words = tacto_tool::Words32(reply, 0, reply.size());
        // The driver defines what its on/off value means; the library passes it through.
        std::string text =
            "on/off state " + (state.done && !words.empty()
                                   ? std::to_string(words[0]) + " (the driver's own value)"
                                   : "not read: " + state.problem);
        text += "; the on/off utility's answer " +
                (answer.done ? std::to_string(answer.outcome.result) : "none: " + answer.problem);
        return Delivery([this, text] {
            // Read does not touch this text, so after a refresh the row still shows the last
            // answer, until the user asks again.
            on_off_ = Wide(text);
            Show();
            Say(L"Asked the driver (GetTouchPadDisable) and the on/off utility (GetTPOnOffStatus)");
        });
    });
}

void DevicePage::OnDevice(const tacto_tool::DeviceState& device) {
    // Only words the driver's state; no reading starts from here.
    SayDriver(device,
              L"The driver is loaded: " + Wide(device.path) +
                  L" opens. Each row is the driver's answer when last asked (Refresh asks again); "
                  L"the values stored for it are on the Settings page.",
              L". No value below was read from it; the settings under the mouse class key and the "
              L"operations need it. The panel reads again when it is back.");
}

void DevicePage::Show() {
    // Without a window there is nothing to draw. What was read stays in the members, and OnInit
    // draws it through its own call.
    if (!window_) return;
    HWND list = Item(IDC_DEVICE_LIST);
    // Painting is off while the rows are rebuilt, to avoid flicker. It must be turned on again at
    // the end, or the list stops updating on screen, so no return may come in between.
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    ListView_DeleteAllItems(list);
    int row = 0;
    if (!read_) SetRow(list, row++, {L"", L"reading..."});
    // Before the first reading report_ has no items, so the waiting row stands alone. Afterwards
    // the on/off row follows the last item.
    for (const auto& item : report_.items)
        SetRow(list, row++, {Wide(item.label), Wide(tacto_tool::InfoItemText(item))});
    if (read_) {
        SetRow(list, row++,
               {L"touchpad on/off",
                on_off_.empty() ? L"not asked: \"Ask the on/off utility\" asks the driver and the "
                                  L"utility"
                                : on_off_});
    }
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
}

}  // namespace tacto_panel

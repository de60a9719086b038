// The settings page: every setting as tacto settings lists it, each value edited in its row,
// Apply writing the edited ones only and reading each back, and the settings files of tacto
// settings --save, --restore and --diff.
#include <algorithm>
#include <cctype>

#include "device.h"
#include "invoke.h"
#include "pages.h"
#include "resource.h"
#include "settings_file.h"
#include "win.h"

namespace tacto_panel {
namespace {

// The order is that of the columns in OnInit and of the cells that ShowRow fills; BeginEdit uses
// kValue to find where the editor goes.
enum SettingColumn { kId, kName, kPlace, kValue, kState };

const wchar_t kSettingsFiles[] = L"Settings files (*.json)\0*.json\0All files (*.*)\0*.*\0";
const wchar_t kRegFiles[] = L"Registration files (*.reg)\0*.reg\0All files (*.*)\0*.*\0";

// Why a typed value is not one: "" for a number of 32 bits, in decimal or 0x hex.
std::string NotAValue(const std::string& text, DWORD* value) {
    // Parses first and looks for the reason only on failure. For example, 4294967296 is all digits
    // and so out of range, while -1, an empty text and a bare 0x are not numbers.
    if (tacto_tool::ParseNumber(text, value)) return "";
    // Digits alone that do not fit are a number out of range; anything else is not a number.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    // A bare 0x is too short to count as hex, so it is checked as decimal and fails at the x. An
    // empty text starts out false here, since the loop would find nothing wrong with it.
    bool digits = text.size() > (hex ? 2u : 0u);
    for (size_t i = hex ? 2 : 0; i < text.size(); ++i)
        digits = digits && (hex ? std::isxdigit(static_cast<unsigned char>(text[i]))
                                : std::isdigit(static_cast<unsigned char>(text[i])));
    const std::string why = digits ? " is out of range" : " is not a number";
    return "'" + text + "'" + why +
           ": a value is from 0 to 4294967295, in decimal or as 0x and hex digits; nothing changed";
}

const std::vector<Column> kSettingColumns = {{L"Id", 20},
                                             {L"Name", 84},
                                             {L"Place", 140, true},
                                             {L"Stored value", 50},
                                             {L"State", 144, true}};
// The buttons under the list, in their order.
const int kButtons[] = {IDC_EDIT_VALUE, IDC_APPLY,   IDC_RELOAD,    IDC_SAVE,
                        IDC_RESTORE,    IDC_COMPARE, IDC_EXPORT_REG};

}  // namespace

SettingsPage::SettingsPage(Panel& panel, const PageRow& row) : Page(panel, row) {}

void SettingsPage::OnInit() {
    list_ = Item(IDC_SETTINGS_LIST);
    AddColumns(list_, kSettingColumns);
    SetWindowSubclass(list_, &SettingsPage::ListProc, 0, reinterpret_cast<DWORD_PTR>(this));
    for (size_t i = 0; i < rows_.size(); ++i) ShowRow(i);
}

void SettingsPage::Layout() {
    const tacto_panel::Layout at(window_);
    const int w = at.width(), h = at.height();
    at.PutEdges();
    at.PutList(IDC_SETTINGS_LABEL, IDC_SETTINGS_LIST, 27);
    // The buttons share the width, none wider than it needs.
    const int count = int(sizeof kButtons / sizeof kButtons[0]);
    const int width = std::min(64, (w - 14 - 3 * (count - 1)) / count);
    for (int i = 0; i < count; ++i) at.Put(kButtons[i], 7 + i * (width + 3), h - 42, width, 14);
    FitColumns(list_, kSettingColumns);
}

void SettingsPage::OnDevice(const tacto_tool::DeviceState& device) {
    SayDriver(device,
              L"Store mode " + std::to_wstring(device.store_mode) +
                  L". These are the values stored for the driver, each where its row says: what it "
                  L"takes when it starts, not always what it does now (the Device page asks it).",
              L": the settings under the mouse class key can be neither read nor changed; those "
              L"under the per-user key can.");
}

std::wstring SettingsPage::Unapplied() const {
    size_t edited = 0;
    for (const auto& row : rows_) edited += row.edited;
    if (editing_ >= 0) ++edited;
    if (!edited) return L"";
    return L"Settings: " + std::to_wstring(edited) +
           (edited == 1 ? L" edited value is not applied." : L" edited values are not applied.");
}

// The first lambda runs on the worker and touches no member of the page. The Delivery it returns
// runs on the window's thread and carries its own copies of the rows and problems, so only there
// are rows_ and the list changed.
void SettingsPage::Read() {
    Start(L"Reading every setting",
          [this](tacto_tool::Backend&, std::vector<tacto_tool::TraceEntry>&) {
              std::vector<std::string> problems;
              std::vector<tacto_tool::SettingRow> rows = tacto_tool::ReadEverySetting(&problems);
              return Delivery([this, rows, problems] {
                  // An open editor names its row by index, so it is closed before the rows are
                  // replaced. Its text is dropped, as are all edits not yet applied: each row
                  // starts again as unedited.
                  EndEdit(false);
                  rows_.clear();
                  for (const auto& row : rows) rows_.push_back(Row{row, false, 0, ""});
                  if (window_) {
                      ListView_DeleteAllItems(list_);
                      for (size_t i = 0; i < rows_.size(); ++i) ShowRow(i);
                  }
                  std::string said = "Read " + std::to_string(rows.size()) + " settings";
                  for (const auto& problem : problems) said += "; not read: " + problem;
                  Say(said);
              });
          });
}

// The pointer goes into rows_ and holds only until the rows are next replaced. Null when no row
// has the id.
SettingsPage::Row* SettingsPage::RowOf(DWORD id) {
    for (auto& row : rows_) {
        if (row.read.id == id) return &row;
    }
    return nullptr;
}

void SettingsPage::ShowRow(size_t index) {
    if (!window_) return;
    const Row& row = rows_[index];
    std::wstring value = L"-";
    if (row.edited) {
        value = std::to_wstring(row.value) + L" (edited)";
    } else if (row.read.read) {
        value = std::to_wstring(row.read.value);
    }
    std::string state = row.state;
    if (state.empty()) {
        state = !row.read.read     ? "not read: " + row.read.error
                : row.edited       ? "edited: Apply writes it"
                : !row.read.stored ? "not stored (the default is shown)"
                                   : "";
    }
    SetRow(list_, int(index),
           {std::to_wstring(row.read.id), Wide(row.read.name),
            Wide(tacto_tool::PlaceText(row.read.user_key)), value, Wide(state)});
    if (int(index) == ChosenRow(list_))
        SetItemText(window_, IDC_DETAILS, RowText(list_, int(index)));
}

void SettingsPage::OnCommand(int id, int code) {
    if (code != BN_CLICKED) return;
    switch (id) {
        case IDC_EDIT_VALUE:
            BeginEdit(ChosenRow(list_));
            break;
        case IDC_APPLY:
            Apply();
            break;
        case IDC_RELOAD:
            Read();
            break;
        case IDC_SAVE:
            Save(false);
            break;
        case IDC_EXPORT_REG:
            Save(true);
            break;
        case IDC_RESTORE:
            // Restore and Compare take the same path, as both begin with a comparison that writes
            // nothing; the flag decides what happens with its result.
            Compare(true);
            break;
        case IDC_COMPARE:
            Compare(false);
            break;
    }
}

INT_PTR SettingsPage::OnNotify(NMHDR* header) {
    if (header->idFrom != IDC_SETTINGS_LIST) return 0;
    if (header->code == NM_DBLCLK) BeginEdit(reinterpret_cast<NMITEMACTIVATE*>(header)->iItem);
    if (header->code == LVN_ITEMCHANGED) {
        const int row = ChosenRow(list_);
        SetItemText(window_, IDC_DETAILS, row >= 0 ? RowText(list_, row) : L"");
    }
    return 0;
}

// Makes Enter and F2 open the editor on the chosen row. The sheet's dialog handling would take
// Enter before the list sees it, so the list has to claim that key when it is asked through
// WM_GETDLGCODE.
LRESULT CALLBACK SettingsPage::ListProc(HWND list, UINT message, WPARAM wparam, LPARAM lparam,
                                        UINT_PTR, DWORD_PTR self) {
    auto page = reinterpret_cast<SettingsPage*>(self);
    // Enter edits the chosen value rather than pressing a button of the sheet.
    if (message == WM_GETDLGCODE && lparam) {
        const MSG* key = reinterpret_cast<const MSG*>(lparam);
        if (key->message == WM_KEYDOWN && key->wParam == VK_RETURN) return DLGC_WANTALLKEYS;
    }
    if (message == WM_KEYDOWN && (wparam == VK_RETURN || wparam == VK_F2)) {
        page->BeginEdit(ChosenRow(list));
        return 0;
    }
    return DefSubclassProc(list, message, wparam, lparam);
}

// Enter and loss of focus keep the typed value, Escape drops it. EndEdit destroys this very
// window, so the cases that call it return at once and do not pass the message on to a window that
// is gone.
LRESULT CALLBACK SettingsPage::EditorProc(HWND editor, UINT message, WPARAM wparam, LPARAM lparam,
                                          UINT_PTR, DWORD_PTR self) {
    auto page = reinterpret_cast<SettingsPage*>(self);
    switch (message) {
        case WM_GETDLGCODE:
            // Enter and Escape are the editor's, not the sheet's.
            return DLGC_WANTALLKEYS | DefSubclassProc(editor, message, wparam, lparam);
        case WM_KEYDOWN:
            if (wparam == VK_RETURN || wparam == VK_ESCAPE) {
                page->EndEdit(wparam == VK_RETURN);
                return 0;
            }
            break;
        case WM_CHAR:
            if (wparam == L'\r' || wparam == 27) return 0;  // no beep
            break;
        case WM_KILLFOCUS:
            page->EndEdit(true);
            return 0;
        case WM_NCDESTROY:
            // A subclass must be taken off before its window is gone, and this is the last message
            // the window gets.
            RemoveWindowSubclass(editor, &SettingsPage::EditorProc, 0);
            break;
    }
    return DefSubclassProc(editor, message, wparam, lparam);
}

// Opens an edit control over the row's value cell. An editor still open is closed first and its
// value kept, so there is one at most, and editing_ and editor_ describe it.
void SettingsPage::BeginEdit(int row) {
    EndEdit(true);
    // Also reached with a row of -1, when nothing is chosen or a double click hits the empty part
    // of the list.
    if (row < 0 || size_t(row) >= rows_.size()) {
        Say(L"Choose a setting first: arrow keys, or type its id");
        return;
    }
    const Row& chosen = rows_[size_t(row)];
    // Without a value read there is nothing to start the edit from, so the row's read error is
    // shown instead.
    if (!chosen.read.read) {
        Say(std::string(chosen.read.name) + " cannot be changed now: " + chosen.read.error);
        return;
    }
    RECT cell;
    ListView_GetSubItemRect(list_, row, kValue, LVIR_LABEL, &cell);
    editing_ = row;
    // Opening a row a second time goes on from the edited value, not from the one the setting
    // holds.
    const std::wstring value = std::to_wstring(chosen.edited ? chosen.value : chosen.read.value);
    editor_ = CreateWindowExW(
        0, L"EDIT", value.c_str(), WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, cell.left,
        cell.top, cell.right - cell.left, cell.bottom - cell.top, list_,
        reinterpret_cast<HMENU>(IDC_VALUE_EDITOR), panel_.instance(), nullptr);
    SendMessageW(editor_, WM_SETFONT, SendMessageW(list_, WM_GETFONT, 0, 0), FALSE);
    SetWindowSubclass(editor_, &SettingsPage::EditorProc, 0, reinterpret_cast<DWORD_PTR>(this));
    // Selects the whole text, so that typing replaces the old value.
    SendMessageW(editor_, EM_SETSEL, 0, -1);
    SetFocus(editor_);
    Say(L"Editing " + Wide(chosen.read.name) +
        L": Enter keeps the value, Escape drops it; Apply writes the edited values");
}

// Closes the editor, if one is open, and with keep takes its text into the row. Nothing is written
// to a setting here: the row is only marked for Apply.
void SettingsPage::EndEdit(bool keep) {
    if (editing_ < 0) return;
    const size_t index = size_t(editing_);
    // Reset before anything below moves the focus. Both SetFocus and DestroyWindow can send the
    // editor WM_KILLFOCUS, which calls EndEdit again; that inner call finds -1 and returns, so the
    // window is destroyed once.
    editing_ = -1;
    HWND editor = editor_;
    editor_ = nullptr;
    std::string typed;
    // The text has to be read while the window still exists.
    const bool ansi = ToAnsi(WindowText(editor), &typed);
    // The focus goes back to the list only if the editor still had it; when the user clicked
    // elsewhere, it stays there.
    if (GetFocus() == editor) SetFocus(list_);
    DestroyWindow(editor);
    if (!keep || index >= rows_.size()) return;
    Row& row = rows_[index];
    DWORD value = 0;
    const std::string problem = ansi ? NotAValue(typed, &value) : "the value is not a number";
    // A text that is no value leaves the row as it was, an earlier edit included.
    if (!problem.empty()) {
        Say(std::string(row.read.name) + ": " + problem);
        return;
    }
    // A value typed as it is stored changes nothing; a default that is not stored is written.
    row.edited = !(row.read.stored && row.read.value == value);
    // With 10 stored, typing 0xA gives 10 and leaves nothing to write. With 10 shown as a default
    // that is not stored, typing 10 marks the row, and Apply stores it.
    row.value = value;
    // Removes the text of an earlier step, which ShowRow would otherwise show in place of the
    // edit's state.
    row.state.clear();
    ShowRow(index);
    Say(row.edited ? std::string(row.read.name) + " will be " + std::to_string(value) +
                         " once Apply writes it"
                   : std::string(row.read.name) + " is " + std::to_string(value) +
                         " already: nothing to write");
}

void SettingsPage::Apply() {
    // Takes in a value still being typed, so that it is applied with the others.
    EndEdit(true);
    std::vector<tacto_tool::SettingValue> values;
    for (const auto& row : rows_) {
        if (row.edited) values.push_back({{row.read.id, row.read.name}, row.value});
    }
    if (values.empty()) {
        Say(L"Nothing to apply: no value is edited");
        return;
    }
    Write(values, "", 0);
}

void SettingsPage::Write(const std::vector<tacto_tool::SettingValue>& values,
                         const std::string& file, size_t left) {
    Start(file.empty() ? L"Writing the edited settings" : L"Restoring " + Wide(file),
          [this, values, file, left](tacto_tool::Backend&, std::vector<tacto_tool::TraceEntry>&) {
              std::vector<tacto_tool::ApplyStep> steps = tacto_tool::ApplySettings(values, false);
              return Delivery([this, steps, file, left] {
                  ShowSteps(steps, false);
                  std::string said = tacto_tool::StepsSummary(steps, tacto_tool::StepsView::Done);
                  if (!file.empty()) {
                      said = "Restored from " + file + ": " + said + "; " + std::to_string(left) +
                             " not stored in the file, left as they are";
                  }
                  Say(said);
              });
          });
}

void SettingsPage::ShowSteps(const std::vector<tacto_tool::ApplyStep>& steps, bool diff) {
    for (auto& row : rows_) row.state.clear();
    for (const auto& step : steps) {
        Row* row = RowOf(step.wanted.setting.id);
        if (!row) continue;
        row->state = tacto_tool::StepText(
            step, diff ? tacto_tool::StepsView::Comparison : tacto_tool::StepsView::Done);
        if (step.outcome == tacto_tool::ApplyOutcome::WouldChange ||
            step.outcome == tacto_tool::ApplyOutcome::WouldRemove || diff)
            continue;
        // Written and read back, or not: the value is what the setting holds now.
        row->edited = false;
        row->read = step.after;
    }
    for (size_t i = 0; i < rows_.size(); ++i) ShowRow(i);
}

void SettingsPage::Save(bool reg) {
    // Closes the editor before the file dialog takes the focus, so that a value still being typed
    // counts as an edit below.
    EndEdit(true);
    std::string path;
    if (!ChoosePath(true, reg ? kRegFiles : kSettingsFiles, reg ? L"reg" : L"json", &path)) return;
    bool edited = false;
    // Gathered here rather than in the job, because rows_ belongs to the window's thread. The file
    // gets what the settings hold, not what is typed, and the message says so when the two may
    // differ.
    for (const auto& row : rows_) edited = edited || row.edited;
    Start(L"Saving " + Wide(path),
          [this, path, reg, edited](tacto_tool::Backend&, std::vector<tacto_tool::TraceEntry>&) {
              const tacto_tool::SaveResult result = tacto_tool::SaveSettings(path, reg);
              return Delivery([this, result, path, reg, edited] {
                  if (result.status != tacto_tool::SaveResult::Saved) {
                      Say(result.status == tacto_tool::SaveResult::NotRead
                              ? result.error
                              : result.error + "; nothing saved");
                      return;
                  }
                  Say(tacto_tool::SavedText(result, path, reg) +
                      (edited ? "; the edited values are not applied, and not in it" : ""));
              });
          });
}

void SettingsPage::Compare(bool restore) {
    EndEdit(true);
    std::string path;
    if (!ChoosePath(false, kSettingsFiles, L"json", &path)) return;
    // A restore compares first too, which writes nothing; then it asks.
    Start(L"Comparing with " + Wide(path),
          [this, path, restore](tacto_tool::Backend&, std::vector<tacto_tool::TraceEntry>&) {
              const tacto_tool::LoadResult file = tacto_tool::LoadSettingsFile(path);
              std::vector<tacto_tool::ApplyStep> plan;
              if (file.status == tacto_tool::LoadResult::Loaded)
                  plan = tacto_tool::ApplySettings(file.values, true);
              return Delivery([this, path, file, plan, restore] {
                  if (file.status != tacto_tool::LoadResult::Loaded) {
                      // A file refused is said so with "nothing written" already.
                      Say(file.status == tacto_tool::LoadResult::Refused || !restore
                              ? file.error
                              : file.error + "; nothing written");
                  } else if (restore) {
                      OfferRestore(path, file, plan);
                  } else {
                      std::vector<tacto_tool::ApplyStep> differ = plan;
                      tacto_tool::DropEqualSteps(&differ);
                      ShowSteps(differ, true);
                      Say("Compared with " + path + ": " +
                          tacto_tool::StepsSummary(differ, tacto_tool::StepsView::Comparison));
                  }
              });
          });
}

void SettingsPage::OfferRestore(const std::string& path, const tacto_tool::LoadResult& file,
                                const std::vector<tacto_tool::ApplyStep>& plan) {
    ShowSteps(plan, false);
    size_t changes = 0;
    for (const auto& step : plan) {
        changes += step.outcome == tacto_tool::ApplyOutcome::WouldChange ||
                   step.outcome == tacto_tool::ApplyOutcome::WouldRemove;
    }
    const std::string summary = tacto_tool::StepsSummary(plan, tacto_tool::StepsView::Plan);
    if (changes == 0) {
        Say("Nothing to restore from " + path + ": " + summary);
        return;
    }
    Say("Restore from " + path + ": " + summary + " (each in its row)");
    const std::wstring question = L"Restore the settings of " + Wide(path) + L"?\n\n" +
                                  Wide(summary) + L"; the list shows each.\n\nWrite the " +
                                  std::to_wstring(changes) +
                                  (changes == 1 ? L" change?" : L" changes?");
    if (MessageBoxW(panel_.sheet(), question.c_str(), L"Tacto Panel",
                    MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
        for (auto& row : rows_) row.state.clear();
        for (size_t i = 0; i < rows_.size(); ++i) ShowRow(i);
        Say("Restore from " + path + " not done: nothing written");
        return;
    }
    Write(file.values, path, file.left);
}

}  // namespace tacto_panel

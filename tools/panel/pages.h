// The pages of the panel, one source file each: the device and its state, every setting, any
// operation, the status queries live, and every request the panel sent.
#ifndef TACTO_TOOLS_PANEL_PAGES_H
#define TACTO_TOOLS_PANEL_PAGES_H

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "call.h"
#include "catalogue.h"
#include "info.h"
#include "panel.h"
#include "settings.h"
#include "settings_file.h"
#include "watch.h"

namespace tacto_panel {

// The identity and status queries, as tacto info sends them, and the touchpad's on/off state
// with the on/off utility's answer when asked.
class DevicePage : public Page {
public:
    DevicePage(Panel& panel, const PageRow& row);
    void Read();
    void OnDevice(const tacto_tool::DeviceState& device) override;

protected:
    void OnInit() override;
    void Layout() override;
    void OnCommand(int id, int code) override;
    INT_PTR OnNotify(NMHDR* header) override;

private:
    void AskOnOff();
    void Show();
    // Every row as text, for a ticket: the clipboard takes it.
    void Copy();

    bool read_ = false;
    tacto_tool::InfoReport report_;
    std::wstring on_off_;  // once asked
};

// Every setting with its place and value; values edited in their rows, applied and read back;
// settings files saved, restored and compared, and the per-user values exported as .reg.
class SettingsPage : public Page {
public:
    SettingsPage(Panel& panel, const PageRow& row);
    void Read();
    void OnDevice(const tacto_tool::DeviceState& device) override;
    std::wstring Unapplied() const override;

protected:
    void OnInit() override;
    void Layout() override;
    void OnCommand(int id, int code) override;
    INT_PTR OnNotify(NMHDR* header) override;

private:
    struct Row {
        tacto_tool::SettingRow read;
        bool edited = false;
        DWORD value = 0;    // the edited value
        std::string state;  // what the last step came to for it, or ""
    };
    static LRESULT CALLBACK ListProc(HWND list, UINT message, WPARAM wparam, LPARAM lparam,
                                     UINT_PTR id, DWORD_PTR self);
    static LRESULT CALLBACK EditorProc(HWND editor, UINT message, WPARAM wparam, LPARAM lparam,
                                       UINT_PTR id, DWORD_PTR self);
    void BeginEdit(int row);
    void EndEdit(bool keep);
    void Apply();
    void Save(bool reg);
    // The file's values against this machine's, in the rows; a restore then asks whether to
    // write the changes.
    void Compare(bool restore);
    void OfferRestore(const std::string& path, const tacto_tool::LoadResult& file,
                      const std::vector<tacto_tool::ApplyStep>& plan);
    // Writes the values and shows what each came to; `file` names where they come from.
    void Write(const std::vector<tacto_tool::SettingValue>& values, const std::string& file,
               size_t left);
    // The steps' outcomes in their rows; the values written are the rows' values from now on.
    void ShowSteps(const std::vector<tacto_tool::ApplyStep>& steps, bool diff);
    void ShowRow(size_t index);
    Row* RowOf(DWORD id);

    std::vector<Row> rows_;
    HWND list_ = nullptr;
    HWND editor_ = nullptr;
    int editing_ = -1;
};

// Every operation by family; a form of its arguments made from its row, Call, and the result
// judged by its kind with the reply laid out by field.
class OperationsPage : public Page {
public:
    OperationsPage(Panel& panel, const PageRow& row);
    void OnDevice(const tacto_tool::DeviceState& device) override;

protected:
    void OnInit() override;
    // The tree at the left; at the right the chosen operation's form: its argument rows (in
    // two columns when they are many), the hint, Call and the result below them.
    void Layout() override;
    void OnCommand(int id, int code) override;
    INT_PTR OnNotify(NMHDR* header) override;

private:
    static LRESULT CALLBACK ArgumentProc(HWND edit, UINT message, WPARAM wparam, LPARAM lparam,
                                         UINT_PTR id, DWORD_PTR self);
    void Choose(const tacto_tool::Operation* operation);
    void Find();
    void CallChosen();

    const tacto_tool::Operation* chosen_ = nullptr;
    std::vector<size_t> rows_;  // the argument of each shown row, by its index
};

// The status queries polled at the user's interval, each value drawn over the last minute, and
// every change listed with its time.
class LivePage : public Page {
public:
    LivePage(Panel& panel, const PageRow& row);
    void OnDevice(const tacto_tool::DeviceState& device) override;

protected:
    void OnInit() override;
    void Layout() override;
    void OnCommand(int id, int code) override;

private:
    struct Sample {
        double time;
        tacto_tool::WatchAnswer answer;
    };
    void StartOrPause();
    // The repeated poll of the watch there is now, at the interval given.
    void Poll();
    void Clear();
    // Each poll's changes, listed, and its answers drawn.
    void Show(const std::vector<tacto_tool::WatchChange>& changes, double time);
    void Draw();

    std::vector<tacto_tool::WatchQuery> queries_;
    std::shared_ptr<tacto_tool::StatusWatch> watch_;
    std::vector<tacto_tool::WatchAnswer> answers_;  // each query's last
    std::deque<std::vector<Sample>> samples_;       // each poll's, of the last minute
    int polls_ = 0;          // the tag of the repeated poll while it runs, or 0
    DWORD interval_ = 0;     // of the poll while it runs
    ULONGLONG started_ = 0;  // GetTickCount64 when the watch started
};

// Every request the panel sent, as tacto.exe --trace records them, with its time; copied and
// saved as text.
class RequestsPage : public Page {
public:
    RequestsPage(Panel& panel, const PageRow& row);
    void Add(const wchar_t* from, std::vector<tacto_tool::TraceEntry> requests);

protected:
    void OnInit() override;
    void Layout() override;
    void OnShown() override;
    void OnCommand(int id, int code) override;
    INT_PTR OnNotify(NMHDR* header) override;

private:
    struct Row {
        const wchar_t* from;
        tacto_tool::TraceEntry request;
        std::string operation;  // the operation that sent it, as the filter names it
    };
    std::wstring Line(const Row& row) const;
    // The rows shown (those of the filter's operation), or only the chosen ones among them.
    std::wstring Lines(bool chosen_only) const;
    void Save();
    void SayCount();
    // The rows the filter lets through, in order, as the list shows them.
    void Filter();
    // The filter's operations: every operation that has sent a request, in the order of names.
    void OfferOperation(const std::string& operation);
    const Row& Shown(size_t index) const;

    std::deque<Row> rows_;
    std::vector<size_t> shown_;  // the rows shown, by their place among rows_ since the start
    size_t first_ = 0;           // the place of rows_.front() since the start
    std::string filter_;         // the operation shown, or "" for every one
    bool following_ = true;      // the newest request is kept in sight
    std::wstring cell_;          // the text a list view asked for, kept until it asks again
    bool dropped_ = false;
};

}  // namespace tacto_panel

#endif

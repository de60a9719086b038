// The live page: the status queries of tacto watch, polled at the user's interval while the page
// runs, each value drawn over the last minute and each change listed with its time.
#include "graph.h"
#include "invoke.h"
#include "pages.h"
#include "resource.h"
#include "tacto.h"
#include "win.h"

namespace tacto_panel {
namespace {

constexpr double kShownSeconds = 60;
// The shortest interval: shorter would keep the driver busy with nothing but these queries.
constexpr DWORD kShortestInterval = 10;
constexpr DWORD kOfferedInterval = 100;  // ms, as tacto watch polls
// Changes listed at most; older ones leave the list.
constexpr int kMostChanges = 1000;

std::wstring AnswerText(const tacto_tool::WatchAnswer& answer) {
    if (!answer.succeeded) {
        return L"failed, error " + std::to_wstring(answer.error) + L": " +
               Wide(TactoLastErrorText(answer.error));
    }
    std::wstring words;
    for (DWORD word : answer.words) words += (words.empty() ? L"" : L" ") + std::to_wstring(word);
    return words;
}

const std::vector<Column> kChangeColumns = {{L"Time", 52}, {L"Query", 80}, {L"Answer", 300, true}};

}  // namespace

LivePage::LivePage(Panel& panel, const PageRow& row)
    : Page(panel, row), queries_(tacto_tool::StatusQueries()) {}

void LivePage::OnInit() {
    SetItemText(window_, IDC_INTERVAL, std::to_wstring(kOfferedInterval));
    AddColumns(Item(IDC_CHANGES), kChangeColumns);
    answers_.resize(queries_.size());
    Say(L"Start polls the touchpad status, the device status and the absolute data; each change "
        L"is listed with its time.");
    Draw();
}

void LivePage::Layout() {
    const tacto_panel::Layout at(window_);
    const int w = at.width(), h = at.height();
    at.PutEdges();
    at.Put(IDC_INTERVAL_LABEL, 7, 29, 52, 8);
    at.Put(IDC_INTERVAL, 60, 27, 40, 12);
    at.Put(IDC_START_PAUSE, 106, 26, 50, 14);
    at.Put(IDC_CLEAR_CHANGES, 160, 26, 50, 14);
    // The graph takes three fifths of what is left, the changes the rest.
    const int room = h - 45 - 24 - 10;
    const int graph = room * 3 / 5;
    at.Put(IDC_GRAPH, 7, 45, w - 14, graph);
    at.Put(IDC_CHANGES_LABEL, 7, 45 + graph + 2, 60, 8);
    at.Put(IDC_CHANGES, 7, 45 + graph + 11, w - 14, h - 24 - (45 + graph + 11));
    FitColumns(Item(IDC_CHANGES), kChangeColumns);
}

void LivePage::OnDevice(const tacto_tool::DeviceState& device) {
    SayDriver(device, L"The driver is loaded: the queries go to " + Wide(device.path) + L".",
              L": the queries fail until it is back.");
}

void LivePage::OnCommand(int id, int code) {
    if (code != BN_CLICKED) return;
    if (id == IDC_START_PAUSE) StartOrPause();
    if (id == IDC_CLEAR_CHANGES) Clear();
}

void LivePage::Clear() {
    // A new watch, whose first answers are all listed; the repeated poll takes it from now on.
    // A poll of the watch before that runs now is dropped when it is done.
    watch_ = std::make_shared<tacto_tool::StatusWatch>(queries_);
    samples_.clear();
    answers_.assign(queries_.size(), tacto_tool::WatchAnswer{});
    ListView_DeleteAllItems(Item(IDC_CHANGES));
    started_ = GetTickCount64();
    Draw();
    if (polls_) {
        panel_.StopRepeating(polls_);
        Poll();
    }
    Say(polls_ ? L"Cleared: every query's next answer is listed again" : L"Cleared");
}

void LivePage::StartOrPause() {
    if (polls_) {
        panel_.StopRepeating(polls_);
        polls_ = 0;
        SetItemText(window_, IDC_START_PAUSE, L"&Start");
        Say(L"Paused: no query is sent until Start");
        return;
    }
    std::string typed;
    DWORD interval = 0;
    if (!ToAnsi(WindowText(Item(IDC_INTERVAL)), &typed) ||
        !tacto_tool::ParseNumber(typed, &interval) || interval < kShortestInterval ||
        interval > tacto_tool::kLongestWatchInterval) {
        Say(L"The interval is a number of milliseconds from " + std::to_wstring(kShortestInterval) +
            L" to " + std::to_wstring(tacto_tool::kLongestWatchInterval) + L"; nothing started");
        return;
    }
    if (!watch_) {
        watch_ = std::make_shared<tacto_tool::StatusWatch>(queries_);
        started_ = GetTickCount64();
    }
    interval_ = interval;
    Poll();
    SetItemText(window_, IDC_START_PAUSE, L"&Pause");
    Say(L"Polling every " + std::to_wstring(interval) + L" ms");
}

void LivePage::Poll() {
    // The worker keeps the interval: the next poll is timed from the end of the last, so that
    // one that takes longer is not piled up behind.
    polls_ = panel_.Repeat(
        this,
        [this, watch = watch_, started = started_](tacto_tool::Backend&,
                                                   std::vector<tacto_tool::TraceEntry>&) {
            const double time = double(GetTickCount64() - started) / 1000;
            // Every request goes to the requests page through the worker's trace.
            std::vector<tacto_tool::WatchChange> changes = watch->Poll(time, nullptr);
            return Delivery([this, watch, changes, time] {
                if (watch == watch_) Show(changes, time);
            });
        },
        interval_);
}

void LivePage::Show(const std::vector<tacto_tool::WatchChange>& changes, double time) {
    HWND list = Item(IDC_CHANGES);
    for (const auto& change : changes) {
        for (size_t i = 0; i < queries_.size(); ++i) {
            if (queries_[i].name == change.query) answers_[i] = change.answer;
        }
        if (ListView_GetItemCount(list) >= kMostChanges) ListView_DeleteItem(list, 0);
        const int row = ListView_GetItemCount(list);
        SetRow(list, row, {ClockText(Now()), Wide(change.query), AnswerText(change.answer)});
        ListView_EnsureVisible(list, row, FALSE);
    }
    std::vector<Sample> poll;
    for (const auto& answer : answers_) poll.push_back({time, answer});
    samples_.push_back(poll);
    while (!samples_.empty() && samples_.front().front().time < time - kShownSeconds)
        samples_.pop_front();
    Draw();
}

void LivePage::Draw() {
    const double now = started_ ? double(GetTickCount64() - started_) / 1000 : 0;
    std::vector<GraphLane> lanes;
    for (size_t q = 0; q < queries_.size(); ++q) {
        // A lane for each word of the query's reply: the words of its last answer.
        const size_t words = std::max<size_t>(1, answers_[q].words.size());
        for (size_t w = 0; w < words; ++w) {
            GraphLane lane;
            lane.label = Wide(queries_[q].name) + (words > 1 ? L" " + std::to_wstring(w) : L"");
            for (const auto& poll : samples_) {
                const tacto_tool::WatchAnswer& answer = poll[q].answer;
                const bool known = answer.succeeded && w < answer.words.size();
                lane.points.push_back({poll[q].time, known ? double(answer.words[w]) : 0});
                lane.known.push_back(known);
            }
            const tacto_tool::WatchAnswer& last = answers_[q];
            lane.now = !samples_.empty() && !last.succeeded ? L"failed"
                       : w < last.words.size()              ? std::to_wstring(last.words[w])
                                                            : L"";
            lanes.push_back(std::move(lane));
        }
    }
    SetGraph(Item(IDC_GRAPH), std::move(lanes), now, kShownSeconds);
}

}  // namespace tacto_panel

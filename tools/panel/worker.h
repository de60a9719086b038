// The panel's worker thread: the one thread that calls the library. It makes the core's
// backend, runs the window's jobs one after the other and hands each result back to the
// window's thread, so that a request that takes seconds (a retried one, a box) never freezes
// the window. It also keeps the time of the jobs that repeat (a poll, a look for the driver),
// which a busy window would delay. Between jobs it dispatches the messages of its own windows
// (the library's replay window, once a call of SetPostMsgInfo has made it here).
#ifndef TACTO_TOOLS_PANEL_WORKER_H
#define TACTO_TOOLS_PANEL_WORKER_H

#include <windows.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend.h"
#include "device.h"

namespace tacto_panel {

// What a job hands back: run on the window's thread once the job is done.
using Delivery = std::function<void()>;
// A job, run on the worker thread with its backend. `kept` takes the requests that the job's
// core calls took from the trace for themselves (a call's report keeps its own).
using Job = std::function<Delivery(tacto_tool::Backend& backend,
                                   std::vector<tacto_tool::TraceEntry>& kept)>;

// A job done, as the window's thread receives it (the lParam of kJobDone, which it deletes).
// Tag 0 is the worker's own look at the driver, which brings only the driver's state.
struct JobDone {
    int tag = 0;         // what the panel gave the job
    bool ended = false;  // a stopped repeated job: no run of it is in flight any more
    Delivery deliver;
    std::vector<tacto_tool::TraceEntry> requests;  // every request of the job, in order
    std::vector<tacto_tool::BoxEntry> boxes;       // boxes answered that the job did not report
    tacto_tool::DeviceState device;                // the driver as the job left it
};

// Posted to the window that the worker reports to, with a JobDone in lParam.
constexpr UINT kJobDone = WM_APP + 1;

// The exit status of a panel whose last request did not end in time after its window closed:
// the process ended without waiting for it.
constexpr int kForcedEndStatus = 3;

class Worker {
public:
    // Starts the thread; `reply_to` receives kJobDone for every job.
    explicit Worker(HWND reply_to);
    // Lets the running job end and stops; when it does not end in time, the process ends with
    // kForcedEndStatus, and says so on its standard error.
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void Post(int tag, Job job);
    // From now on runs the job every `interval` ms, the first time at once, when no posted job
    // waits; the next run is timed from the end of the last.
    void Repeat(int tag, Job job, DWORD interval);
    // No run of the repeated job starts any more; once the run in flight, if any, is delivered,
    // a JobDone with `ended` follows.
    void Stop(int tag);

private:
    struct Repeated {
        Job job;
        DWORD interval;
        ULONGLONG due;  // GetTickCount64 of the next run
    };
    static DWORD WINAPI Run(LPVOID self);
    void Serve();
    // The next job to run now, or false with how long until one is due.
    bool Next(std::pair<int, Job>* job, DWORD* wait);
    void Finish(tacto_tool::Backend& backend, int tag, const Job& job);
    // The driver as the job's requests show it, or (when they cannot tell) as an open of its
    // device does.
    void Judge(const std::vector<tacto_tool::TraceEntry>& requests, bool traced);
    // The look at the driver while no job tells its state: posted only when it changed.
    void Look();
    void Deliver(std::unique_ptr<JobDone> done);

    HWND reply_to_;
    HANDLE thread_ = nullptr;
    HANDLE wake_ = nullptr;
    CRITICAL_SECTION lock_;
    std::deque<std::pair<int, Job>> jobs_;
    std::map<int, Repeated> repeated_;
    bool stop_ = false;
    // The worker thread's own: the driver's state as last judged, and when.
    tacto_tool::DeviceState device_;
    ULONGLONG judged_at_ = 0;
};

}  // namespace tacto_panel

#endif

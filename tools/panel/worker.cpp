#include "worker.h"

#include <algorithm>

namespace tacto_panel {
namespace {

// How long the window's thread waits at the end for a job that still runs (a retried request
// takes 5 s at most).
constexpr DWORD kStopWaitMs = 8000;
// How often the worker looks at the driver while no job tells its state: an open, no request.
constexpr DWORD kLookIntervalMs = 1000;

// A line on the process's standard error, where it has one (a terminal, a pipe, a file).
void SayOnStandardError(const char* line) {
    HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    DWORD written = 0;
    if (error && error != INVALID_HANDLE_VALUE)
        WriteFile(error, line, DWORD(lstrlenA(line)), &written, nullptr);
    OutputDebugStringA(line);
}

}  // namespace

Worker::Worker(HWND reply_to) : reply_to_(reply_to) {
    InitializeCriticalSection(&lock_);
    wake_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    thread_ = CreateThread(nullptr, 0, &Worker::Run, this, 0, nullptr);
}

Worker::~Worker() {
    EnterCriticalSection(&lock_);
    stop_ = true;
    jobs_.clear();
    repeated_.clear();
    LeaveCriticalSection(&lock_);
    SetEvent(wake_);
    // The window is gone: a job that does not end in time has nowhere to bring its result, and
    // the thread must not outlive what it uses. The process ends with it, and not as a success.
    if (thread_ && WaitForSingleObject(thread_, kStopWaitMs) != WAIT_OBJECT_0) {
        SayOnStandardError(
            "tacto-panel: a request still ran 8 s after the window closed; the panel ended "
            "without waiting for it (exit status 3)\r\n");
        ExitProcess(kForcedEndStatus);
    }
    if (thread_) CloseHandle(thread_);
    CloseHandle(wake_);
    DeleteCriticalSection(&lock_);
}

void Worker::Post(int tag, Job job) {
    EnterCriticalSection(&lock_);
    jobs_.emplace_back(tag, std::move(job));
    LeaveCriticalSection(&lock_);
    SetEvent(wake_);
}

void Worker::Repeat(int tag, Job job, DWORD interval) {
    EnterCriticalSection(&lock_);
    repeated_[tag] = Repeated{std::move(job), interval, GetTickCount64()};
    LeaveCriticalSection(&lock_);
    SetEvent(wake_);
}

void Worker::Stop(int tag) {
    EnterCriticalSection(&lock_);
    repeated_.erase(tag);
    // Behind every job posted before: the jobs run one after the other, so when this one comes,
    // no run of the repeated job is left.
    jobs_.emplace_back(tag, nullptr);
    LeaveCriticalSection(&lock_);
    SetEvent(wake_);
}

bool Worker::Next(std::pair<int, Job>* job, DWORD* wait) {
    EnterCriticalSection(&lock_);
    bool found = false;
    *wait = INFINITE;
    if (stop_) {
        *wait = 0;
    } else if (!jobs_.empty()) {
        *job = std::move(jobs_.front());
        jobs_.pop_front();
        found = true;
    } else {
        const ULONGLONG now = GetTickCount64();
        for (auto& repeated : repeated_) {
            if (repeated.second.due <= now) {
                *job = {repeated.first, repeated.second.job};
                repeated.second.due = ULONGLONG(-1);  // timed again once it has run
                found = true;
                break;
            }
            *wait = DWORD(std::min<ULONGLONG>(*wait, repeated.second.due - now));
        }
    }
    LeaveCriticalSection(&lock_);
    return found;
}

DWORD WINAPI Worker::Run(LPVOID self) {
    static_cast<Worker*>(self)->Serve();
    return 0;
}

void Worker::Serve() {
    // The backend is this thread's: made here and used here only, as are the boxes it watches.
    std::unique_ptr<tacto_tool::Backend> backend = tacto_tool::MakeBackend();
    backend->WatchBoxes(tacto_tool::BoxPolicy::Answer, nullptr);
    // The device path and the store mode are the library's, read when it was loaded: once.
    device_ = tacto_tool::ReadDeviceState();
    judged_at_ = GetTickCount64();
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        std::pair<int, Job> job;
        DWORD wait = INFINITE;
        if (Next(&job, &wait)) {
            if (job.second) {
                Finish(*backend, job.first, job.second);
            } else {
                auto ended = std::make_unique<JobDone>();
                ended->tag = job.first;
                ended->ended = true;
                ended->device = device_;
                Deliver(std::move(ended));
            }
            continue;
        }
        EnterCriticalSection(&lock_);
        const bool stop = stop_;
        LeaveCriticalSection(&lock_);
        if (stop) break;
        const ULONGLONG since = GetTickCount64() - judged_at_;
        if (since >= kLookIntervalMs) {
            Look();
            continue;
        }
        wait = std::min(wait, DWORD(kLookIntervalMs - since));
        MsgWaitForMultipleObjects(1, &wake_, FALSE, wait, QS_ALLINPUT);
    }
}

void Worker::Finish(tacto_tool::Backend& backend, int tag, const Job& job) {
    auto done = std::make_unique<JobDone>();
    done->tag = tag;
    done->requests = backend.TakeTrace();
    std::vector<tacto_tool::TraceEntry> kept;
    done->deliver = job(backend, kept);
    done->requests.insert(done->requests.end(), kept.begin(), kept.end());
    for (auto& request : backend.TakeTrace()) done->requests.push_back(std::move(request));
    done->boxes = backend.TakeBoxes();
    Judge(done->requests, backend.CanTrace());
    done->device = device_;
    EnterCriticalSection(&lock_);
    const auto repeated = repeated_.find(tag);
    if (repeated != repeated_.end())
        repeated->second.due = GetTickCount64() + repeated->second.interval;
    LeaveCriticalSection(&lock_);
    Deliver(std::move(done));
}

void Worker::Judge(const std::vector<tacto_tool::TraceEntry>& requests, bool traced) {
    if (traced && !requests.empty()) {
        // A request reached the driver: its device opened.
        device_.open_error = ERROR_SUCCESS;
    } else if (traced && !device_.loaded()) {
        // Nothing reached a driver that was not there: the look finds it when it is back.
        return;
    } else {
        device_.open_error = tacto_tool::OpenDriverError();
    }
    judged_at_ = GetTickCount64();
}

void Worker::Look() {
    const DWORD before = device_.open_error;
    device_.open_error = tacto_tool::OpenDriverError();
    judged_at_ = GetTickCount64();
    if (device_.open_error == before) return;
    auto done = std::make_unique<JobDone>();
    done->device = device_;
    Deliver(std::move(done));
}

void Worker::Deliver(std::unique_ptr<JobDone> done) {
    if (PostMessageW(reply_to_, kJobDone, 0, reinterpret_cast<LPARAM>(done.get()))) done.release();
}

}  // namespace tacto_panel

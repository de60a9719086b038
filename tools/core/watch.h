// The status queries polled at an interval, each one's first answer and every change after it
// with the time since the start, as a device event tester does: `tacto watch`, and the live view
// of a front-end.
#ifndef TACTO_TOOLS_WATCH_H
#define TACTO_TOOLS_WATCH_H

#include <functional>
#include <string>
#include <vector>

#include "backend.h"

namespace tacto_tool {

// One status query: its result (TACTO_STATUS_SUCCESS or not) and, on success, its reply words;
// the last error is read after it.
struct WatchQuery {
    const char* name;
    const char* operation;  // GetTouchPadStatus, ...
    std::function<DWORD(std::vector<DWORD>* words)> query;
};

// Touchpad status, device status and absolute data, through the library.
std::vector<WatchQuery> StatusQueries();

// What the watch waits with and stamps its changes with: real time in the tool, a script in
// tests.
struct WatchClock {
    std::function<double()> seconds;  // since the watch started
    std::function<void(DWORD milliseconds)> wait;
};
WatchClock RealClock();

// What one query answered, as compared between polls.
struct WatchAnswer {
    bool succeeded = false;
    DWORD error = 0;  // the last error, when it failed
    std::vector<DWORD> words;
    bool operator==(const WatchAnswer& other) const {
        return succeeded == other.succeeded && error == other.error && words == other.words;
    }
};

// A query's first answer, or an answer other than its last.
struct WatchChange {
    double time;
    const char* query;
    WatchAnswer answer;
    std::vector<TraceEntry> requests;  // what the query sent, where the backend sees it
};

// The queries' last answers: each poll gives the changes since the one before.
class StatusWatch {
public:
    explicit StatusWatch(std::vector<WatchQuery> queries) : queries_(std::move(queries)) {}
    size_t size() const { return queries_.size(); }
    // Sends each query once; `backend` (or null) gives the requests of each.
    std::vector<WatchChange> Poll(double time, Backend* backend);
    // Whether a query has failed in any poll.
    bool failed() const { return failed_; }
    // Every query's answer at the last poll, in the order of the queries.
    const std::vector<WatchAnswer>& answers() const { return last_; }

private:
    std::vector<WatchQuery> queries_;
    std::vector<WatchAnswer> last_;
    bool failed_ = false;
};

// The longest interval: longer waits are a mistyped interval rather than a watch anyone waits
// through; the shortest: a shorter one would take a whole core to poll a touchpad that changes
// no faster.
constexpr DWORD kLongestWatchInterval = 3600000;
constexpr DWORD kShortestWatchInterval = 10;

// An interval as the user typed it, in milliseconds: false with the words that both front-ends
// say when it is not a number or not from kShortestWatchInterval to kLongestWatchInterval.
bool ParseWatchInterval(const std::string& text, DWORD* interval, std::string* error);

// What an interrupt ends a watch with, on both builds: the status a shell gives a program that
// SIGINT ended.
constexpr int kInterruptedStatus = 130;

// Polls `count` times (0: until the process ends), `interval` milliseconds apart, and hands
// each change over as it comes; false when a query failed.
bool RunWatch(StatusWatch& watch, DWORD interval, DWORD count, const WatchClock& clock,
              Backend* backend, const std::function<void(const WatchChange&)>& changed);

}  // namespace tacto_tool

#endif
